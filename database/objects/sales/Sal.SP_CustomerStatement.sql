-- One trading party's statement of a period: its lines of the kinds asked (p_kinds) in order of date, kind,
-- number and key, so the running balance is the same on every run, each with the balance after it on its
-- side, in rials and in currency; with p_first an opening line first, the balance of its lines from the start
-- of the company's first fiscal year before the period up to the day before it. p_level and p_forms as
-- Sal.Fun_StatementRows. Company and hidden processes from the session, one of the statement's menu rights
-- asked (the installation's role names the company), amounts empty without right 3341; the party's credit limit is its customer's latest credit row.
-- With p_rows the lines come up to a date only, the first date by which the party has p_rows sale documents
-- or voucher lines in the period (a screen, read without the rest of the year), and Later tells that lines
-- after it may exist; a line's balance is the same as in the whole statement, since every line of a date
-- comes before any of a later one.
DROP FUNCTION IF EXISTS Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer);
DROP FUNCTION IF EXISTS Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer,
                                                 integer);
CREATE FUNCTION Sal.SP_CustomerStatement(p_party integer, p_start varchar, p_end varchar, p_level integer,
                                         p_first boolean, p_kinds integer[], p_forms integer[] DEFAULT '{}', p_company integer DEFAULT NULL,
                                         p_rows integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, NameFormal varchar, FormName varchar, DocumentNo integer,
               DocumentDate varchar, CustomerCode varchar, Des varchar, Debtor numeric, Creditor numeric,
               vDebtor numeric, vCreditor numeric, DebrisDebtor numeric, DebrisCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, Amount numeric, ItemTag integer, Later boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_credit numeric;
    v_upto varchar := p_end;
BEGIN
    v_ctx := Sal.Fun_StatementHead(p_start, p_end, p_level, p_first, p_company);
    IF p_rows > 0 THEN
        -- The p_rows-th date of the two sources that grow with the ledger, each read in date order from its
        -- index; any date gives whole days, so the choice only sets how many lines come.
        SELECT least(
                   (SELECT h.DocumentDate FROM Sal.Tbl_HeadDocument h
                     WHERE h.Company = v_ctx.Company
                       AND h.RefCustomer IN (SELECT c.RecNo FROM Sal.Tbl_DefineCustomer c
                                              WHERE c.Company = v_ctx.Company AND c.RefFormal = p_party)
                       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
                     ORDER BY h.DocumentDate COLLATE "C" OFFSET p_rows - 1 LIMIT 1),
                   (SELECT h.DocumentDate FROM Tbl_Acc_DetailDocumentAccounting d
                      JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                     WHERE d.Company = v_ctx.Company AND (d.RNPersona = p_party OR d.RNCompany = p_party)
                       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
                     ORDER BY h.DocumentDate COLLATE "C" OFFSET p_rows - 1 LIMIT 1))::varchar
          INTO v_upto;
        v_upto := coalesce(v_upto, p_end);
    END IF;
    -- The party's credit limit once, not once a line.
    v_credit := coalesce(Sal.Fun_StatementCredit(v_ctx.Company, p_party), 0);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_StatementRows(v_ctx.Company, v_ctx.Hidden, p_level, coalesce(p_forms, '{}'),
                                              coalesce(v_ctx.OpenFrom, p_start), v_upto, p_party,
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
           CASE WHEN v_ctx.Amounts THEN v_credit END, b.Tag, v_upto COLLATE "C" < p_end
      FROM b ORDER BY b.n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer,
                                                integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerStatement(integer, varchar, varchar, integer, boolean, integer[], integer[], integer,
                                                   integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerStatement IS
    'One trading party''s statement lines with running balances. Called by the trading-party statement window.';
