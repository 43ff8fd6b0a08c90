-- The company's backup settings (right 18), one row per company.
CREATE OR REPLACE FUNCTION Main.SP_SaveBackUpAndRestore(p_company integer, p_path_backup text,
                                                       p_path_network text, p_path_restore text,
                                                       p_automatic boolean, p_request boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 18);
    INSERT INTO Tbl_Main_BackUpAndRestore (Company, PathBackUp, PathNetwork, PathRestore, AutoMaticBackUp, Request)
    VALUES (p_company, p_path_backup, p_path_network, p_path_restore,
            CASE WHEN p_automatic THEN 1 ELSE 0 END, CASE WHEN p_request THEN 1 ELSE 0 END)
    ON CONFLICT (Company) DO UPDATE
        SET PathBackUp = EXCLUDED.PathBackUp, PathNetwork = EXCLUDED.PathNetwork,
            PathRestore = EXCLUDED.PathRestore, AutoMaticBackUp = EXCLUDED.AutoMaticBackUp,
            Request = EXCLUDED.Request;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveBackUpAndRestore(integer, text, text, text, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveBackUpAndRestore(integer, text, text, text, boolean, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveBackUpAndRestore IS
    'Saves the company backup settings (right 18). Called by the backup settings window.';
