-- The company's backup settings (right 18), one row per company. p_version: the version of the settings
-- ('main.backup') their window read, null when it read none stored; settings changed or made since are
-- refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Main.SP_SaveBackUpAndRestore(integer, text, text, text, boolean, boolean);
CREATE OR REPLACE FUNCTION Main.SP_SaveBackUpAndRestore(p_company integer, p_path_backup text,
                                                       p_path_network text, p_path_restore text,
                                                       p_automatic boolean, p_request boolean,
                                                       p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 18);
    -- Serialises the first save of a company's settings with another.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Main_BackUpAndRestore'), p_company);
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Main_BackUpAndRestore WHERE Company = p_company) THEN
        PERFORM Main.SP_CheckRecordVersion('main.backup', p_company, ARRAY[p_company::text], p_version);
    END IF;
    INSERT INTO Tbl_Main_BackUpAndRestore (Company, PathBackUp, PathNetwork, PathRestore, AutoMaticBackUp, Request)
    VALUES (p_company, p_path_backup, p_path_network, p_path_restore,
            CASE WHEN p_automatic THEN 1 ELSE 0 END, CASE WHEN p_request THEN 1 ELSE 0 END)
    ON CONFLICT (Company) DO UPDATE
        SET PathBackUp = EXCLUDED.PathBackUp, PathNetwork = EXCLUDED.PathNetwork,
            PathRestore = EXCLUDED.PathRestore, AutoMaticBackUp = EXCLUDED.AutoMaticBackUp,
            Request = EXCLUDED.Request;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveBackUpAndRestore(integer, text, text, text, boolean, boolean, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveBackUpAndRestore(integer, text, text, text, boolean, boolean, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveBackUpAndRestore IS
    'Saves the company backup settings (right 18). Called by the backup settings window.';
