-- Deletes an export record of the session's company under right 3259.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteExportInformation(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Sal.SP_RequireSaleRight(p_company, 3259);
    DELETE FROM Sal.Tbl_ExportInformations WHERE Company = p_company AND ID = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات صادرات انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteExportInformation(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteExportInformation(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_DeleteExportInformation IS
    'Deletes an export record (right 3259). Called by TForm_Sal_ExportInformations (sales/export).';
