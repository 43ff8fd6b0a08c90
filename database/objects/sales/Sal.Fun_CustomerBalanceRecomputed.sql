-- The customers' open balances of a company as the documents give them (the kept figures of
-- Sal.Tbl_CustomerBalance must equal these; balances that are zero are left out). None for a user who may
-- not see sale amounts, as the balances are made of them.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerBalanceRecomputed(p_company integer)
RETURNS TABLE (RefCustomer integer, RefValuta integer, Amount numeric, RialAmount numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT s.RefCustomer, s.RefValuta, sum(s.Amount), sum(s.RialAmount)
      FROM Sal.Fun_CreditDocumentShares(p_company, NULL, false) s
     WHERE p_company = (Clr.Fun_Actor(p_company)).Company AND Sal.Fun_ShowsSaleAmounts()
     GROUP BY s.RefCustomer, s.RefValuta
    HAVING sum(s.Amount) <> 0 OR sum(s.RialAmount) <> 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CustomerBalanceRecomputed(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerBalanceRecomputed(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerBalanceRecomputed IS
    'Customers'' open balances recomputed from the sale documents, for comparing with the kept ones. Called by tests and repairs.';
