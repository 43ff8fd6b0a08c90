-- Every kept balance of a company beside the same figure computed again from the documents (opening
-- amounts included in both); a row where the two differ is a fault. Every document counts, also those the
-- session's user may not read; the rows of bank accounts hidden from the user are left out.
CREATE OR REPLACE FUNCTION Exr.Fun_RecomputeBalances(p_company integer)
RETURNS TABLE (IsBank smallint, RefAccount integer, RefValuta integer, Kept numeric, Computed numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Exr.SP_CheckBalanceReader(p_company, 0::smallint, NULL);
    RETURN QUERY
    WITH c AS (
        SELECT m.IsBank, m.RefAccount, m.RefValuta, sum(m.Amount) AS Amount
          FROM Tbl_Exr_HeadDocument h
         CROSS JOIN LATERAL Exr.Fun_DocumentMovements(h.Company, h.RecNo) m
         WHERE h.Company = p_company
         GROUP BY m.IsBank, m.RefAccount, m.RefValuta)
    SELECT coalesce(k.IsBank, c.IsBank), coalesce(k.RefAccount, c.RefAccount), coalesce(k.RefValuta, c.RefValuta),
           coalesce(k.Movement, 0) + o.Opening, coalesce(c.Amount, 0) + o.Opening
      FROM (SELECT * FROM Exr.Tbl_KeptBalance WHERE Company = p_company) k
      FULL JOIN c ON c.IsBank = k.IsBank AND c.RefAccount = k.RefAccount AND c.RefValuta = k.RefValuta
     CROSS JOIN LATERAL (SELECT Exr.Fun_OpeningBalance(p_company, coalesce(k.IsBank, c.IsBank),
                                                       coalesce(k.RefAccount, c.RefAccount),
                                                       coalesce(k.RefValuta, c.RefValuta)) AS Opening) o
     WHERE coalesce(k.IsBank, c.IsBank) = 0
        OR coalesce(k.RefAccount, c.RefAccount) <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]);
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_RecomputeBalances(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_RecomputeBalances(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_RecomputeBalances IS
    'Kept bank and cash balances beside their recomputation from the documents. Called by the balance checks and their tests.';
