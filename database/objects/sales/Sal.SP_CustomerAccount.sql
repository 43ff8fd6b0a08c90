-- One trading party's account of a period from the voucher lines of the ledgers chosen for the report
-- (Sal.Fun_AccountRows): an opening line always first ("مانده از قبل", the balance of the opening lines on its
-- side, 0 and 0 without any), then its period lines but the opening vouchers, in order of date, number and
-- key, each with the balance after it in rials and in currency. p_code_moein narrows to the company's ledger
-- of that code (empty: every chosen ledger). Company and user from the session, an account report menu right
-- asked, amounts empty without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_CustomerAccount(integer, varchar, varchar, varchar, integer);
CREATE FUNCTION Sal.SP_CustomerAccount(p_party integer, p_start varchar, p_end varchar,
                                       p_code_moein varchar DEFAULT '', p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, NameFormal varchar, FormName varchar, DocumentNo integer,
               DocumentDate varchar, CustomerCode varchar, Des varchar, Debtor numeric, Creditor numeric,
               vDebtor numeric, vCreditor numeric, DebrisDebtor numeric, DebrisCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, Amount numeric, ItemTag integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_credit numeric;
    v_moein integer;
    v_name varchar;
    v_code varchar;
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3200, 3211], false, '{}'::integer[], p_company);
    IF coalesce(p_code_moein, '') <> '' THEN
        SELECT m.RecNo INTO v_moein FROM Tbl_Acc_DefineMoein m
         WHERE m.Company = v_ctx.Company AND m.CodeMoein = p_code_moein ORDER BY m.RecNo LIMIT 1;
        v_moein := coalesce(v_moein, -1);
    END IF;
    SELECT coalesce(c.CustomerName, f.NameFormal), c.CustomerCode INTO v_name, v_code
      FROM (SELECT 1) one
      LEFT JOIN LATERAL (SELECT x.NameFormal FROM dbo.View_Acc_ListFormal x
                          WHERE x.Company = v_ctx.Company AND x.RecNo = p_party ORDER BY x.StateFormal NOT IN (2, 3), x.StateFormal LIMIT 1) f ON true
      LEFT JOIN LATERAL (SELECT x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x
                          WHERE x.Company = v_ctx.Company AND x.RefFormal = p_party ORDER BY x.RecNo LIMIT 1) c ON true;
    -- The party's credit limit once, not once a line.
    v_credit := coalesce(Sal.Fun_StatementCredit(v_ctx.Company, p_party), 0);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_AccountRows(v_ctx.Company,
                                            CASE WHEN NOT Main.Fun_IsInstallationRole()
                                                 THEN Main.Fun_SessionUserID(v_ctx.Company) END,
                                            p_start, p_end, p_party, v_moein) s),
    o AS (
        SELECT coalesce(sum(r.Debtor - r.Creditor), 0) AS Rial, coalesce(sum(r.vDebtor - r.vCreditor), 0) AS Cur
          FROM r WHERE r.Opening),
    l AS (
        SELECT NULL::integer AS RecNo, ''::varchar AS FormName, 0 AS No, ''::varchar AS Date,
               'مانده از قبل'::varchar AS Des, greatest(o.Rial, 0) AS Debtor, greatest(-o.Rial, 0) AS Creditor,
               greatest(o.Cur, 0) AS vDebtor, greatest(-o.Cur, 0) AS vCreditor, 0 AS Ord, 0 AS Line FROM o
        UNION ALL
        SELECT r.RecNo, r.FormName, r.DocumentNo, r.DocumentDate, r.Des, r.Debtor, r.Creditor, r.vDebtor,
               r.vCreditor, 1, r.Line
          FROM r WHERE NOT r.Opening),
    -- The number and the balances in one pass over the lines in their order.
    b AS (
        SELECT l.*, row_number() OVER o AS n, sum(l.Debtor - l.Creditor) OVER o AS Bal,
               sum(l.vDebtor - l.vCreditor) OVER o AS VBal
          FROM l WINDOW o AS (ORDER BY l.Ord, l.Date COLLATE "C", l.No, l.RecNo, l.Line ROWS UNBOUNDED PRECEDING))
    SELECT b.n, b.RecNo, v_name, b.FormName, b.No, b.Date, coalesce(v_code, '')::varchar,
           b.Des,
           CASE WHEN v_ctx.Amounts THEN b.Debtor END, CASE WHEN v_ctx.Amounts THEN b.Creditor END,
           CASE WHEN v_ctx.Amounts THEN b.vDebtor END, CASE WHEN v_ctx.Amounts THEN b.vCreditor END,
           CASE WHEN v_ctx.Amounts THEN greatest(b.Bal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-b.Bal, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(b.VBal, 0) END, CASE WHEN v_ctx.Amounts THEN greatest(-b.VBal, 0) END,
           CASE WHEN v_ctx.Amounts THEN v_credit END, 1
      FROM b ORDER BY b.n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomerAccount(integer, varchar, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomerAccount(integer, varchar, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomerAccount IS
    'One trading party''s account lines with running balances. Called by the trading-party account report and turnover windows.';
