-- The lowest balance a bank account (p_isbank 1) or cash box (0) reaches in one currency from p_date on,
-- when a change of p_amount (in when positive) is made on that date after the day's documents and the
-- stored line p_drecno (when above 0: the line being changed or deleted) is left out. The opening amount
-- comes first, then each document's movements in date and day-number order, so a dip that later deposits
-- made good before that date does not count; base-currency amounts are in rials, others in their units.
-- A bank account hidden from the session's user is refused; every line is read, also of the documents the
-- user may not, so that a box's or an account's balance counts a transfer with a hidden account.
CREATE OR REPLACE FUNCTION Exr.Fun_StockLowest(p_company integer, p_isbank smallint, p_account integer,
                                                 p_valuta integer, p_date varchar, p_amount numeric,
                                                 p_drecno integer DEFAULT 0)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Exr.SP_CheckBalanceReader(p_company, p_isbank, p_account);
    RETURN (
        WITH moves AS (
            SELECT h.DocumentDate::text COLLATE "C" AS Date, h.DayNo, h.RecNo, sum(m.Amount) AS Amount
              FROM Tbl_Exr_HeadDocument h
             CROSS JOIN LATERAL Exr.Fun_DocumentLineMovements(h.Company, h.RecNo) m
             WHERE h.Company = p_company AND m.IsBank = p_isbank AND m.RefAccount = p_account
               AND m.RefValuta = p_valuta AND m.DRecNo IS DISTINCT FROM nullif(p_drecno, 0)
             GROUP BY h.DocumentDate, h.DayNo, h.RecNo
            UNION ALL
            SELECT p_date::text COLLATE "C", 2147483647, 2147483647, coalesce(p_amount, 0)),
        running AS (
            SELECT m.Date,
                   sum(m.Amount) OVER (ORDER BY m.Date, m.DayNo, m.RecNo ROWS UNBOUNDED PRECEDING) AS Moved
              FROM moves m)
        SELECT min(r.Moved) + Exr.Fun_OpeningBalance(p_company, p_isbank, p_account, p_valuta)
          FROM running r WHERE r.Date >= p_date::text COLLATE "C");
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_StockLowest(integer, smallint, integer, integer, varchar, numeric, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_StockLowest(integer, smallint, integer, integer, varchar, numeric, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_StockLowest IS
    'The lowest balance of a bank account or cash box from a date on with a pending change. Called by Exr.Fun_StockBank and fExrErrorStock.';
