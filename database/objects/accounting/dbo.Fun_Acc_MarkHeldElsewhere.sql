-- Whether a voucher's edit mark (isBusy, a user id; 0 free) is held by another user than p_userid who has
-- a live session on this database. A mark left by a client that ended without releasing it holds nothing.
-- PL/pgSQL keeps its plan for the session: a SQL function with its own search path is planned at every
-- call, and every save of a voucher asks.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_MarkHeldElsewhere(p_company integer, p_holder integer, p_userid integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(p_holder, 0) IN (0, coalesce(p_userid, 0)) THEN
        RETURN false;
    END IF;
    RETURN EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u
                     JOIN pg_stat_activity a ON a.usename = u.SQLUserName AND a.datname = current_database()
                    WHERE u.Company = p_company AND u.UserID = p_holder);
END $$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_MarkHeldElsewhere(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_MarkHeldElsewhere IS
    'Whether another live user holds a voucher''s edit mark. Called by dbo.SP_Acc_TakeVoucher, dbo.SP_Acc_SaveDocument and dbo.SP_Acc_DeleteClosingVoucher.';
