-- The version of a record of the session's company as a window reads it with the record, to send back with
-- its save (Main.SP_CheckRecordVersion): 0 for one unchanged since versions were kept.
CREATE OR REPLACE FUNCTION Main.Fun_RecordVersion(p_family text, p_company integer, p_key text[])
RETURNS bigint LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce((SELECT v.Version FROM Main.Tbl_RecordVersion v
                      WHERE v.Family = p_family AND v.Company = p_company AND v.RecordKey = p_key
                        AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())), 0);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_RecordVersion(text, integer, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_RecordVersion(text, integer, text[]) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_RecordVersion IS
    'A record''s version for its window to send back with the save. Called by the windows'' reads (fRecordVersionSql) and the census tests.';
