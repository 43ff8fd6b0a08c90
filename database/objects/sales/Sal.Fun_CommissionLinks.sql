-- The first kind of thing tied to a commission period, as its message: conditions, then agents, then
-- factors; NULL when the period has none. The period window and its rules trigger both ask it.
CREATE OR REPLACE FUNCTION Sal.Fun_CommissionLinks(p_company integer, p_period integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    -- It reads as its owner, past the row security: a user's role asks of its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN CASE
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_ConditionCommission c WHERE c.Company = p_company AND c.RefRecNo = p_period)
            THEN 'اطلاعات آیتم برای دوره پورسانت وارد شده است.'
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_SellerCommission c WHERE c.Company = p_company AND c.RefRecNo = p_period)
            THEN 'واسط های فروش با دوره پورسانت مرتبط شده است.'
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_BelongCommission c WHERE c.Company = p_company AND c.RefRecNo = p_period)
            THEN 'عوامل فروش برای دوره پورسانت مشخص شده است.'
    END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CommissionLinks(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CommissionLinks(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_CommissionLinks IS
    'Message of the first kind of link (conditions, agents, factors) of a commission period, NULL when none.';
