-- Whether a live session other than this one holds a budget voucher's edit mark: the session the header
-- names is still connected, as the same user. A mark left by a session that ended holds nothing.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_BusyHeld(p_company integer, p_busy integer, p_pid integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN coalesce(p_busy, 0) <> 0 AND p_pid IS NOT NULL AND p_pid <> pg_backend_pid()
       AND EXISTS (SELECT 1 FROM pg_stat_activity a
                     JOIN Tbl_Main_DefineUser u ON u.Company = p_company AND u.UserID = p_busy
                                                AND u.SQLUserName = a.usename::text
                    WHERE a.pid = p_pid);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_BusyHeld(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_BusyHeld IS
    'Whether another live session holds a budget voucher''s edit mark. Called by the budget ledger''s writers.';
