-- The balance the treasury keeps for a bank account (p_isbank 1) or a cash box (0) in a currency: the
-- chart's opening amount and what the documents moved (Exr.Tbl_KeptBalance), and whether any document line
-- moves it in that currency (the kept movements, Exr.Tbl_TreasuryMove), in which case the currency stays and
-- the opening row with it. The one source of these figures for the chart's windows and prints; what the
-- reader may see of the account is what its row policies let it read. PL/pgSQL, so that it is planned when
-- first called, after the objects it reads are installed.
CREATE OR REPLACE FUNCTION Exr.Fun_KeptStock(p_company integer, p_isbank smallint, p_account integer,
                                            p_valuta integer)
RETURNS TABLE (Stock numeric, Movement numeric, Moved boolean)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT Exr.Fun_OpeningBalance(p_company, p_isbank, p_account, p_valuta) + coalesce(k.Movement, 0),
           coalesce(k.Movement, 0),
           coalesce(k.Movement, 0) <> 0
           OR EXISTS (SELECT 1 FROM Exr.Tbl_TreasuryMove m
                       WHERE m.Company = p_company AND m.Grp = CASE WHEN p_isbank = 1 THEN '02' ELSE '01' END
                         AND m.ObjKind = CASE WHEN p_isbank = 1 THEN 7 ELSE 11 END AND m.ObjId = p_account
                         AND (p_isbank = 1 OR m.Valuta = p_valuta))
      FROM (SELECT 1) one
      LEFT JOIN Exr.Tbl_KeptBalance k
        ON k.Company = p_company AND k.IsBank = p_isbank AND k.RefAccount = p_account AND k.RefValuta = p_valuta;
END $$;
GRANT EXECUTE ON FUNCTION Exr.Fun_KeptStock(integer, smallint, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_KeptStock IS
    'The kept balance of a bank account or of a cash box in a currency, what the documents moved of it and whether they move it at all. Called by TForm_Acc_DefineAccountBank, TForm_Acc_StockCash, dbo.Fun_Acc_SaveStockCash and Exr.Trg_KeptStockGuard.';
