-- The session's rows of the sale row buffer (Sal.Tbl_TempExportation), without the prices and amounts the
-- user may not see: users' roles may not select those columns, the window reads its rows here. The
-- installation role reads the company's rows it names.
CREATE OR REPLACE FUNCTION Sal.Fun_RowBuffer(p_company integer DEFAULT NULL)
RETURNS SETOF Sal.Tbl_TempExportation LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_hidden text[] := Sal.Fun_HiddenAmountColumns('sal.tbl_tempexportation');
    v_owner boolean := Main.Fun_IsInstallationRole();
BEGIN
    IF cardinality(v_hidden) = 0 THEN
        RETURN QUERY SELECT t.* FROM Sal.Tbl_TempExportation t
                      WHERE t.Company = v_actor.Company
                        AND (v_owner OR t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid());
    ELSE
        RETURN QUERY SELECT (jsonb_populate_record(NULL::Sal.Tbl_TempExportation, to_jsonb(t) - v_hidden)).*
                       FROM Sal.Tbl_TempExportation t
                      WHERE t.Company = v_actor.Company
                        AND (v_owner OR t.UserID = v_actor.UserID AND t.SessionPid = pg_backend_pid());
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_RowBuffer(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_RowBuffer(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_RowBuffer IS
    'The session''s sale row buffer rows, prices and amounts only with right 3341. Called by the sale document window.';
