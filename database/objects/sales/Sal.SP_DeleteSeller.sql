-- Deletes a sale agent of the session's company under right 3004, only in the primary company; an agent in
-- use stays (the table's trigger says where it is used).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteSeller(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3004);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = p_company AND IsPrimary = 1) THEN
        RAISE EXCEPTION 'واسط فروش فقط در شرکت اصلی حذف می شود.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM Sal.Tbl_DefineSeller WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'واسط انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteSeller(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteSeller(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_DeleteSeller IS
    'Deletes an unused sale agent of the session''s company under right 3004, in the primary company only.';
