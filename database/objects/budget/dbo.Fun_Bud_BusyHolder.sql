-- The refusal that names the user holding a budget voucher's edit mark.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_BusyHolder(p_company integer, p_busy integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN 'این سند در حال ویرایش توسط کاربر '
        || coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u WHERE u.Company = p_company AND u.UserID = p_busy),
                    '') || ' می باشد';
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_BusyHolder(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_BusyHolder IS
    'The refusal naming the holder of a budget voucher''s edit mark. Called by the budget ledger''s writers.';
