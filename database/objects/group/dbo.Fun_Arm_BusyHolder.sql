-- The refusal that names who holds a group-ledger voucher's edit mark: the user whose own role runs the
-- holding session, in whichever company of the group that user works.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_BusyHolder(p_pid integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN 'این سند در حال ویرایش توسط کاربر '
        || coalesce((SELECT u.UserName FROM pg_stat_activity a
                       JOIN Tbl_Main_DefineUser u ON u.SQLUserName = a.usename::text
                      WHERE a.pid = p_pid LIMIT 1), '') || ' می باشد';
END $$;

COMMENT ON FUNCTION dbo.Fun_Arm_BusyHolder IS
    'The refusal naming the holder of a group-ledger edit mark. Called by the group ledger''s writers.';
