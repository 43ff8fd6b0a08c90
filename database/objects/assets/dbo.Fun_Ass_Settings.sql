-- The company's fixed-asset settings with the values a company without settings uses; a plaque style that
-- is none of the three numbers plaques automatically over the company (2), as a new settings row does. The
-- session's company only (the installation role asks for any).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_Settings(p_company integer, OUT LenGEdict integer, OUT LenDEdict integer,
                                               OUT LenSpecies integer, OUT LenPlace integer, OUT LenPlaque integer,
                                               OUT LenSecPlaque integer, OUT StylePlaque integer,
                                               OUT StyleSecPlaque integer, OUT CalDepImport integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany()) THEN
        RAISE EXCEPTION 'permission denied: another company''s settings' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT coalesce(s.AssLenGEdict, 2), coalesce(s.AssLenDEdict, 4), coalesce(s.AssLenSpecies, 2),
           coalesce(s.AssLenPlace, 8), coalesce(s.AssLenPlaque, 8), coalesce(s.AssLenSecPlaque, 1),
           CASE WHEN s.AssStylePlaque IN (1, 2, 3) THEN s.AssStylePlaque ELSE 2 END,
           CASE WHEN s.AssStyleSecPlaque IN (1, 2, 3) THEN s.AssStyleSecPlaque ELSE 1 END,
           coalesce(s.AssCalDepImport, 1)
      INTO LenGEdict, LenDEdict, LenSpecies, LenPlace, LenPlaque, LenSecPlaque, StylePlaque, StyleSecPlaque,
           CalDepImport
      FROM (SELECT 1) one LEFT JOIN Main.Tbl_SystemManager s ON s.Company = p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_Settings(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_Settings(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_Settings IS
    'The fixed-asset settings of the session''s company, defaults filled in. Called by the asset save functions and the module''s settings reader.';
