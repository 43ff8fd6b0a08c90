-- Issues the warehouse documents of a confirmed project work report (4004) by the daily report's own run
-- (dbo.SP_Por_SaveDocInCellar, under the project report's right 7251): the receipts of its confirmed
-- products into its production warehouse, each row on its product row (base 4002, the report's number) and
-- costed to the project of that product's activity row, through the warehouse's save, all or none in the
-- caller's transaction. The user is the session's. Returns one line per document issued.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveDoProjectInCellar(p_company integer, p_recno integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Por_DailyReport d
                    WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.RecNo = p_recno
                      AND d.IndexDocument = 4004) THEN
        RAISE EXCEPTION 'گزارش کار پیدا نشد' USING ERRCODE = 'no_data_found';
    END IF;
    RETURN dbo.SP_Por_SaveDocInCellar(p_company, p_recno);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveDoProjectInCellar(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_SaveDoProjectInCellar(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_SaveDoProjectInCellar IS
    'Issues a confirmed project work report''s receipts through the warehouse save. Called by the project work report window (TForm_Por_DailyReportProject).';
