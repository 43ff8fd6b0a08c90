-- The opening amount the chart keeps for a bank account (in its own currency) or a cash box in a currency.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningBalance(p_company integer, p_isbank smallint, p_account integer,
                                                  p_valuta integer)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(CASE WHEN p_isbank = 1
                         THEN (SELECT b.Num FROM Tbl_Acc_DefineAccountBank b
                                WHERE b.Company = p_company AND b.RecNo = p_account)
                         ELSE (SELECT s.Num FROM Tbl_Acc_StockCash s
                                WHERE s.Company = p_company AND s.RefCash = p_account AND s.RefValuta = p_valuta)
                    END, 0)
$$;

COMMENT ON FUNCTION Exr.Fun_OpeningBalance IS
    'Opening amount of a bank account or of a cash box in a currency. Called by Exr.SP_ApplyMovements and Exr.Fun_RecomputeBalances.';
