-- The balance totals of one trading party's statement, as Sal.SP_CustomerStatement with the same arguments
-- gives its lines, without making the lines: the party's credit limit (0 without a line), the rial balance of
-- the lines with each side's sum rounded to whole rials first, and the currency balance; the opening line, when
-- asked and there is one, on its side. 0 for each without right 3341. Same session context and rights as the
-- statement.
CREATE OR REPLACE FUNCTION Sal.SP_CustomerStatementTotals(p_party integer, p_start varchar, p_end varchar,
                                                          p_level integer, p_first boolean, p_kinds integer[],
                                                          p_forms integer[] DEFAULT '{}',
                                                          p_company integer DEFAULT NULL)
RETURNS TABLE (Credit numeric, Remain numeric, VRemain numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_StatementHead(p_start, p_end, p_level, p_first, p_company);
    RETURN QUERY
    WITH r AS (
        SELECT s.DocumentDate COLLATE "C" < p_start AS Opening, s.Debtor, s.Creditor, s.vDebtor, s.vCreditor
          FROM Sal.Fun_StatementRows(v_ctx.Company, v_ctx.Hidden, p_level, coalesce(p_forms, '{}'),
                                     coalesce(v_ctx.OpenFrom, p_start), p_end, p_party, v_ctx.UserID,
                                     v_ctx.Cellars) s
         WHERE s.ItemTag = ANY (coalesce(p_kinds, '{}'))),
    t AS (
        SELECT count(*) AS n, coalesce(sum(r.Debtor - r.Creditor) FILTER (WHERE r.Opening), 0) AS Rial,
               coalesce(sum(r.vDebtor - r.vCreditor) FILTER (WHERE r.Opening), 0) AS Cur,
               coalesce(sum(r.Debtor) FILTER (WHERE NOT r.Opening), 0) AS D,
               coalesce(sum(r.Creditor) FILTER (WHERE NOT r.Opening), 0) AS C,
               coalesce(sum(r.vDebtor) FILTER (WHERE NOT r.Opening), 0) AS VD,
               coalesce(sum(r.vCreditor) FILTER (WHERE NOT r.Opening), 0) AS VC
          FROM r)
    SELECT CASE WHEN v_ctx.Amounts AND t.n > 0 THEN coalesce(Sal.Fun_StatementCredit(v_ctx.Company, p_party), 0)
                ELSE 0 END,
           CASE WHEN v_ctx.Amounts THEN round(t.D + greatest(t.Rial, 0), 0) - round(t.C + greatest(-t.Rial, 0), 0)
                ELSE 0 END,
           CASE WHEN v_ctx.Amounts THEN t.VD + greatest(t.Cur, 0) - (t.VC + greatest(-t.Cur, 0)) ELSE 0 END
      FROM t;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerStatementTotals(integer, varchar, varchar, integer, boolean, integer[],
                                                      integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerStatementTotals(integer, varchar, varchar, integer, boolean, integer[],
                                                         integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerStatementTotals IS
    'The balance totals of one trading party''s statement. Called by the trading-party turnover window.';
