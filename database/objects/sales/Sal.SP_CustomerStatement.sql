-- One trading party's statement of a period: its lines of the kinds asked (p_kinds) in order of date, kind,
-- number and key, so the running balance is the same on every run, each with the balance after it on its
-- side, in rials and in currency; with p_first an opening line first, the balance of its lines from the start
-- of the company's first fiscal year before the period up to the day before it. p_level and p_forms as
-- Sal.Fun_StatementRows. Company and hidden processes from the session, one of the statement's menu rights
-- asked (the installation's role names the company), amounts empty without right 3341; the party's credit limit is its customer's latest credit row.
DROP FUNCTION IF EXISTS Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer);
CREATE FUNCTION Sal.SP_CustomerStatement(p_party integer, p_start varchar, p_end varchar, p_level integer,
                                         p_first boolean, p_kinds integer[], p_forms integer[] DEFAULT '{}', p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, NameFormal varchar, FormName varchar, DocumentNo integer,
               DocumentDate varchar, CustomerCode varchar, Des varchar, Debtor numeric, Creditor numeric,
               vDebtor numeric, vCreditor numeric, DebrisDebtor numeric, DebrisCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, Amount numeric, ItemTag integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_credit numeric;
BEGIN
    v_ctx := Sal.Fun_StatementHead(p_start, p_end, p_level, p_first, p_company);
    -- The party's credit limit once, not once a line.
    v_credit := coalesce(Sal.Fun_StatementCredit(v_ctx.Company, p_party), 0);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_StatementRows(v_ctx.Company, v_ctx.Hidden, p_level, coalesce(p_forms, '{}'),
                                              coalesce(v_ctx.OpenFrom, p_start), p_end, p_party,
                                              v_ctx.UserID, v_ctx.Cellars) s
         WHERE s.ItemTag = ANY (coalesce(p_kinds, '{}'))),
    o AS (
        SELECT 0 AS RecNo, max(r.NameFormal) AS NameFormal, 'ابتدای دوره'::varchar AS FormName, NULL::integer AS No,
               NULL::varchar AS Date, NULL::varchar AS Code, 'ابتدای دوره'::varchar AS Des,
               sum(r.Debtor) - sum(r.Creditor) AS Rial, sum(r.vDebtor) - sum(r.vCreditor) AS Cur,
               NULL::integer AS Tag, 0 AS Ord, NULL::integer AS DRecNo
          FROM r WHERE v_ctx.OpenFrom IS NOT NULL AND r.DocumentDate COLLATE "C" < p_start
        HAVING count(*) > 0),
    l AS (
        SELECT o.RecNo, o.NameFormal, o.FormName, o.No, o.Date, o.Code, o.Des, greatest(o.Rial, 0) AS Debtor,
               greatest(-o.Rial, 0) AS Creditor, greatest(o.Cur, 0) AS vDebtor, greatest(-o.Cur, 0) AS vCreditor,
               o.Tag, o.Ord, o.DRecNo FROM o
        UNION ALL
        SELECT r.RecNo, r.NameFormal, r.FormName, r.DocumentNo, r.DocumentDate, r.CustomerCode, r.Des, r.Debtor,
               r.Creditor, r.vDebtor, r.vCreditor, r.ItemTag, 1, r.DRecNo
          FROM r WHERE r.DocumentDate COLLATE "C" >= p_start),
    -- The number and the balances in one pass over the lines in their order.
    b AS (
        SELECT l.*, row_number() OVER o AS n, sum(l.Debtor - l.Creditor) OVER o AS Bal,
               sum(l.vDebtor - l.vCreditor) OVER o AS VBal
          FROM l WINDOW o AS (ORDER BY l.Ord, l.Date COLLATE "C", l.Tag, l.No, l.RecNo, l.DRecNo
                              ROWS UNBOUNDED PRECEDING))
    SELECT b.n, b.RecNo, b.NameFormal::varchar, b.FormName::varchar, b.No, b.Date::varchar, b.Code::varchar,
           b.Des::varchar,
           CASE WHEN v_ctx.Amounts THEN b.Debtor END, CASE WHEN v_ctx.Amounts THEN b.Creditor END,
           CASE WHEN v_ctx.Amounts THEN b.vDebtor END, CASE WHEN v_ctx.Amounts THEN b.vCreditor END,
           CASE WHEN v_ctx.Amounts THEN greatest(b.Bal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-b.Bal, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(b.VBal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-b.VBal, 0) END,
           CASE WHEN v_ctx.Amounts THEN v_credit END, b.Tag
      FROM b ORDER BY b.n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerStatement IS
    'One trading party''s statement lines with running balances. Called by the trading-party statement window.';
