-- The balance of a cash box at the end of p_date (its opening amounts and every document up to that date):
-- p_getlist false gives one row, the balance in p_rnvaluta (the sum over its currencies when 0); true gives
-- one row per currency of the box with the currency's name. Base-currency amounts in rials, others in their
-- units. Every line is read, also of the documents whose bank account the user may not read, so that the
-- box's balance counts a transfer with a hidden account.
CREATE OR REPLACE FUNCTION Exr.Fun_StockCash(p_company integer, p_date varchar, p_rncash integer,
                                             p_getlist boolean, p_rnvaluta integer DEFAULT 0)
RETURNS TABLE (Stock numeric, NameValuta varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Exr.SP_CheckBalanceReader(p_company, 0::smallint, p_rncash);
    RETURN QUERY
    WITH moves AS (
        SELECT m.RefValuta, m.Amount
          FROM Tbl_Exr_HeadDocument h
         CROSS JOIN LATERAL Exr.Fun_DocumentMovements(h.Company, h.RecNo) m
         WHERE h.Company = p_company AND h.DocumentDate::text COLLATE "C" <= p_date::text COLLATE "C"
           AND m.IsBank = 0 AND m.RefAccount = p_rncash
        UNION ALL
        SELECT s.RefValuta, Exr.Fun_OpeningBalance(p_company, 0::smallint, p_rncash, s.RefValuta)
          FROM (SELECT DISTINCT c.RefValuta FROM Tbl_Acc_StockCash c
                 WHERE c.Company = p_company AND c.RefCash = p_rncash) s),
    per AS (
        SELECT m.RefValuta, sum(m.Amount) AS Stock FROM moves m GROUP BY m.RefValuta)
    SELECT p.Stock, v.NameValuta::varchar
      FROM per p LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p_company AND v.RecNo = p.RefValuta
     WHERE p_getlist
    UNION ALL
    SELECT coalesce(sum(p.Stock), 0), NULL
      FROM per p WHERE coalesce(p_rnvaluta, 0) = 0 OR p.RefValuta = p_rnvaluta
    -- The one-row balance only (a sum without groups gives a row even when no row passes).
    HAVING NOT p_getlist;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_StockCash(integer, varchar, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_StockCash(integer, varchar, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_StockCash IS
    'The balance of a cash box at a date, in one currency or per currency. Called by ExrStockCash.';
