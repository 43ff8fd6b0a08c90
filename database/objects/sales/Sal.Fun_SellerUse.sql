-- Where a sale agent is named, as the agents window's message: sale documents, then customers, then
-- commission periods; NULL when nowhere.
CREATE OR REPLACE FUNCTION Sal.Fun_SellerUse(p_company integer, p_seller integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    -- It reads as its owner, past the row security: a user's role asks of its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN CASE
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument d WHERE d.Company = p_company AND d.RefSeller = p_seller)
            THEN 'از واسط انتخابی در اسناد فروش استفاده شده است.'
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer c WHERE c.Company = p_company AND c.RefSeller = p_seller)
            THEN 'به واسط انتخابی مشتری تخصیص داده شده است.'
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_SellerCommission c WHERE c.Company = p_company AND c.RefSeller = p_seller)
            THEN 'واسط انتخابی در دوره پورسانت استفاده شده است.'
    END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SellerUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SellerUse(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_SellerUse IS
    'Message of the first use (sale documents, customers, commission periods) of a sale agent, NULL when unused.';
