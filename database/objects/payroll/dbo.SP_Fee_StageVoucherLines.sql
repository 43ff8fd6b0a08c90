-- The staged voucher lines (Tbl_Fee_TempAccounting) of the build of dbo.SP_Fee_BuildPosting, for the session
-- user p_user, in one statement: the lines of the chosen months of payslips (pg_temp.Tmp_Fee_Chosen, kind 1;
-- their rows as the build read them, pg_temp.Tmp_Fee_ChosenRows) made from their items, then those of the
-- other documents, which dbo.SP_Fee_DocumentLines has put in pg_temp.Tmp_Fee_Lines; a line not 0 keeps the
-- person's detail account only when its Moein asks for persons ({2}), the cost centre and activity only when
-- it asks for them ({4}, {5}), and is marked in error for a missing Moein or for what its Moein asks and it
-- lacks; with p_taxoffice a tax line whose Moein asks for companies ({3}) has the company account of the
-- person's tax office as its detail account; a negative amount goes to the other side; with p_merge lines
-- alike in Moein, detail, cost centre, activity and side become one, with the description of the last. Lines
-- come in the documents' order (payslips first), each document's by the persons' codes. Executed only by the
-- build.
--
-- A month of payslips: for each unposted payslip of the company, year and month (of the group value) whose
-- person has a detail account and whose decree has a cost centre of the company, each item of the payslip
-- that affects the voucher (SelectAccount 1 in the item's settings for the payslip's employment type and
-- insurance) and is not 0: a benefit as a debit on the item's link of the decree's cost-centre kind, spread
-- over the person's salary time sheet (item 0 for the fixed items); a deduction as a credit on that link
-- (income tax, P119, a tax line); a loan instalment (L<n>, always a deduction of the net pay) as a credit on
-- the loan kind's link; the net pay as a credit on the link of "Pay"; a savings fund's employer share as its
-- balanced pair (below). Links are read for the decree's employment type and insurance kind (each list's
-- first Moein, as dbo.Fun_Fee_LinkMoein reads it); a missing one leaves the line without a Moein (an error
-- the send refuses). A spread amount gives one line per share of its sheet whose cost centre's kind has a
-- link of the item, each share its percentage of the amount in whole rials (halves to even), the last line
-- what the others leave (dbo.Fun_Fee_ExpenseSpread spreads the other documents' amounts the same way);
-- without a sheet one line of the whole amount on the decree's cost centre and the year's unabsorbed
-- activity.
-- The lines pass once from the items to the grouping, with no table between (bench_payrollposting, a month
-- of 5,000 payslips: 15,000 lines, 5,002 staged). Joined by hashing: where the planner reckons the
-- payslips as one row (a company whose payslips came after the statistics), the nested loops it then
-- chooses look each payslip's person, decree and items up by the person's code, each step down the key a
-- comparison under the collation (on that month 135-150 ms against 85-100). The tax office's lookup is
-- set-based for the same reason. The lines are grouped by hashing: sorting 15,000 wide lines on their
-- thirteen keys cost some 8 ms more. A line's place (Ord) is one bigint: integer arithmetic on its parts, where
-- the 30-digit numeric it was cost some 10 ms of the statement's 100 (documents x persons x items x a million
-- stays far below the bigint's 9.2e18 for any real month; past it the statement fails, it never misplaces a
-- line); each group is one side, so it sums and rounds one amount (rounding both sides of 5,002 lines took
-- 6 ms). The statement keeps one plan for the session (the build's temporary tables stay): planning it took
-- 5.6-6.5 ms at every build, its generic plan runs about 1 ms slower than one made for the build's values
-- (the time-sheet branch stays in it, under its test); the setting reaches only the rights' statement
-- trigger of the table it writes, whose look-ups go by key under any plan.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_StageVoucherLines(p_company integer, p_user integer, p_taxoffice boolean,
                                                        p_merge boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET enable_nestloop = off
    SET enable_sort = off SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    -- Without time sheets in the chosen months the shares' branch is left out of the plan: it would hash the
    -- items joined to the payslips (10,000 rows, 7 ms) to find no sheet.
    v_sheets boolean := EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject h
                                  JOIN pg_temp.Tmp_Fee_Chosen c
                                    ON c.Kind = 1 AND c.Year = h.Year AND c.Month = h.Month
                                 WHERE h.Company = p_company);
    -- The chosen months' years and months: their payslips' items are read by the items' month index, not
    -- from every month held (twelve months of 5,000 payslips: 120,000 items scanned for 10,000). A list
    -- of each, so that the planner reckons a month's share of the items.
    v_years smallint[] := ARRAY(SELECT DISTINCT c.Year FROM pg_temp.Tmp_Fee_Chosen c WHERE c.Kind = 1);
    v_months smallint[] := ARRAY(SELECT DISTINCT c.Month FROM pg_temp.Tmp_Fee_Chosen c WHERE c.Kind = 1);
BEGIN
    INSERT INTO Tbl_Fee_TempAccounting (Company, UserID, SessionKey, RNMoein, CodeMoein, RNPersona, RNCompany, CodeFormal,
                                        RNCostCenter, CodeCostCenter, RNProject, CodeProject, RNGroupFormal,
                                        RNGroupCostFormal, RNGroupProjectFormal, Des, Debtor, Creditor, Error, DesError)
    WITH dm AS (
        SELECT c.Year, c.Month, c.PayDate, c.BehoofCode, c.FiatValue,
               row_number() OVER (ORDER BY c.Year, c.Month, c.PayDate, c.BehoofCode, c.FiatValue) AS DocOrd,
               (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی','بهمن',
                      'اسفند'])[c.Month] AS MonthName,
               (SELECT s.RNProject FROM Tbl_Fee_SettingFee s WHERE s.Company = p_company AND s.Year = c.Year) AS Prj
          FROM pg_temp.Tmp_Fee_Chosen c
         WHERE c.Kind = 1),
    -- The payslips; one without an employment type or insurance takes no item settings but its loans. DocOrd
    -- and PRank place the payslip's lines (below, Ord): its document, then the person by code.
    r AS (
        SELECT r.PersonelCode, r.Year, r.Month, r.Pay, coalesce(r.EmployeeCode, -2147483648) AS EmployeeKey,
               coalesce(r.CodeInsurance, -2147483648) AS InsuranceKey, x.EmployeeCode AS XEmployee,
               x.CodeInsurance AS XInsurance, x.RNCostCenter, cc.IndexTypeCostCenter, cc.RNGroupFormal AS CCGroup,
               a.RecNo AS Persona, a.CodePersona, p.RNGroupFormal, dm.DocOrd, dm.Prj,
               dense_rank() OVER (ORDER BY r.PersonelCode) AS PRank
          FROM pg_temp.Tmp_Fee_ChosenRows r
          JOIN dm ON dm.Year = r.Year AND dm.Month = r.Month AND dm.PayDate = r.PayDate AND dm.BehoofCode = r.BehoofCode
                 AND dm.FiatValue = r.FiatValue
          JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
          JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal
          JOIN Tbl_Fee_FiatMaster x ON x.Company = p_company AND x.PersonelCode = r.PersonelCode
                                   AND x.FiatCode = r.FiatCode
          JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = x.RNCostCenter
         WHERE r.Kind = 1 AND r.AdvertNo = 0),
    st AS (
        SELECT DISTINCT ON (d.BehoofCode, d.EmployeeCode, d.CodeInsurance)
               d.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.SelectAccount, d.FixCostProject,
               regexp_replace(coalesce(d.FormulList, ''), '^\s+', '') LIKE '@D%' AS ShowsFund
          FROM Tbl_Fee_BehoofDetail d
         WHERE d.Company = p_company
         ORDER BY d.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.FromDate DESC NULLS LAST),
    -- What each employment type and insurance posts of a payslip's items (Idx the time sheet kind, -1 none):
    -- the benefits and deductions that affect the voucher, but an item showing a savings fund's share, which
    -- the payslip keeps out of its totals; every loan kind's instalment; and each fund's employer share as
    -- its pair, the benefit D<n> a debit and the deduction DM<n> a credit of the same amount, on the decree's
    -- cost centre. The employee's share (DE<n>) is left out: the payslip does not withhold it from the net
    -- pay the bank file transfers, so it has no counter-line; a deduction that withholds it enters the
    -- totals and is posted as that item.
    e AS (SELECT DISTINCT r.EmployeeKey AS EmployeeCode, r.InsuranceKey AS CodeInsurance FROM r),
    pi AS (
        SELECT 'P' || b.BehoofCode AS ItemName, st.EmployeeCode, st.CodeInsurance, b.AgentTypeIndex = 0 AS Debit,
               b.FarsiBehoof AS Des, CASE WHEN st.FixCostProject = 1 THEN 0 ELSE b.BehoofCode END AS Item,
               CASE WHEN b.AgentTypeIndex = 0 THEN 1 ELSE 0 END AS Idx, b.AgentTypeIndex, b.BehoofCode AS Code,
               NULL::integer AS Fund, (b.AgentTypeIndex * 1e12 + b.BehoofCode * 10::numeric + 1e11) * 1e6 AS ItemKey
          FROM Tbl_Fee_BehoofMaster b
          JOIN st ON st.BehoofCode = b.BehoofCode
         WHERE b.Company = p_company AND b.AgentTypeIndex IN (0, 1) AND st.SelectAccount = 1 AND NOT st.ShowsFund
        UNION ALL
        SELECT k.LatinLoan, e.EmployeeCode, e.CodeInsurance, false, k.FarsiLoan, 0, 0, 1, 100000 + k.CodeLoan, NULL,
               (1e12 + (100000 + k.CodeLoan) * 10::numeric + 1 + 1e11) * 1e6
          FROM Tbl_Fee_DefineLoan k CROSS JOIN e
         WHERE k.Company = p_company
        UNION ALL
        SELECT s.Side || f.RecNo, e.EmployeeCode, e.CodeInsurance, s.Side = 'D', f.NameDepository || ' سهم کارفرما',
               0, -1, CASE WHEN s.Side = 'D' THEN 0 ELSE 1 END, 900 + f.RecNo, f.RecNo,
               (CASE WHEN s.Side = 'D' THEN 0 ELSE 1e12 END + (900 + f.RecNo) * 10::numeric + 2 + 1e11) * 1e6
          FROM Tbl_Fee_DefineDepository f
         CROSS JOIN (VALUES ('D'), ('DM')) s(Side) CROSS JOIN e
         WHERE f.Company = p_company),
    -- The payslips' descriptions by item.
    dd AS (SELECT DISTINCT pi.ItemKey, pi.Des FROM pi UNION ALL SELECT (1e12 + 13 + 1e11) * 1e6, 'خالص پرداختی'),
    -- Each item's place in the items' order (ItemKey: its side, code and kind), and how many values each part
    -- of a line's Ord (below) takes: items (Kn), persons (Pn) and documents (Dn), each counting from 1.
    ik AS (SELECT d.ItemKey, row_number() OVER (ORDER BY d.ItemKey) AS ItemRank
             FROM (SELECT DISTINCT dd.ItemKey FROM dd) d),
    dk AS (SELECT ik.ItemRank, dd.Des FROM dd JOIN ik ON ik.ItemKey = dd.ItemKey),
    -- Materialized: each use of the sizes would count the payslips again.
    sn AS MATERIALIZED (
        SELECT (SELECT count(*) FROM ik) + 1 AS Kn, coalesce((SELECT max(r.PRank) FROM r), 0) + 1 AS Pn,
               (SELECT count(*) FROM dm) + 1 AS Dn),
    sz AS (SELECT n.Kn, n.Pn, n.Pn * n.Kn * 1000000 AS DocSize, n.Dn * n.Pn * n.Kn * 1000000 AS Others
             FROM sn n),
    -- Each link list's first Moein, as dbo.Fun_Fee_LinkMoein reads it, with what the Moein asks for.
    lk AS (
        SELECT DISTINCT ON (o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter)
               o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter, o.RNMoein, m.CodeMoein,
               strpos(m.Formal, '{2}') > 0 AS F2, strpos(m.Formal, '{3}') > 0 AS F3,
               strpos(m.Formal, '{4}') > 0 AS F4, strpos(m.Formal, '{5}') > 0 AS F5
          FROM Tbl_Fee_OperatorMoein o
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = o.RNMoein
         WHERE o.Company = p_company
         ORDER BY o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter, o.CodeOrder),
    -- Each decree's kind (employment type, insurance and cost centre kind) with the items it posts and their
    -- links, so that a line finds both in one join.
    x AS (SELECT DISTINCT r.EmployeeKey, r.InsuranceKey, r.XEmployee, r.XInsurance, r.IndexTypeCostCenter FROM r),
    pt AS (
        SELECT x.EmployeeKey, x.InsuranceKey, x.XEmployee, x.XInsurance, x.IndexTypeCostCenter, t.ItemName, t.Debit,
               t.Fund, t.IsPay, ik.ItemRank * 1000000 + 1 AS LineKey, lk.RNMoein, lk.CodeMoein,
               coalesce(lk.F2, false) AS F2, coalesce(lk.F3, false) AS F3, coalesce(lk.F4, false) AS F4,
               coalesce(lk.F5, false) AS F5
          FROM x
          JOIN (SELECT pi.ItemName, pi.EmployeeCode, pi.CodeInsurance, pi.Debit, pi.Fund, pi.ItemKey, false AS IsPay
                  FROM pi
                UNION ALL
                SELECT 'Pay', e.EmployeeCode, e.CodeInsurance, false, NULL, (1e12 + 13 + 1e11) * 1e6, true FROM e) t
            ON t.EmployeeCode = x.EmployeeKey AND t.CodeInsurance = x.InsuranceKey
          JOIN ik ON ik.ItemKey = t.ItemKey
          LEFT JOIN lk ON lk.EmployeeCode = x.XEmployee AND lk.CodeInsurance = x.XInsurance
                      AND lk.LatinOperator = t.ItemName AND lk.IndexTypeCostCenter = x.IndexTypeCostCenter),
    -- Each amount a request; Ord its place among the lines: the payslip's document and person, the item's
    -- place (in millions), then its share's (below a million); the other documents' lines from Others. The
    -- grouping reads the last line's description back from its Ord.
    l AS (
        SELECT r.PersonelCode, r.Persona, r.CodePersona, r.RNGroupFormal, r.RNCostCenter, r.CCGroup, r.Prj,
               pt.Debit, i.Amount, pt.ItemName AS Latin, pt.RNMoein, pt.CodeMoein, pt.F2, pt.F3, pt.F4, pt.F5,
               (r.DocOrd * (SELECT sz.Pn FROM sz) + r.PRank) * (SELECT sz.Kn FROM sz) * 1000000 + pt.LineKey AS Ord
          FROM r
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = p_company AND i.PersonelCode = r.PersonelCode
                                      AND i.Year = r.Year AND i.Month = r.Month AND i.OrderCode = 0
                                      AND i.Year = ANY (v_years) AND i.Month = ANY (v_months)
          JOIN pt ON pt.ItemName = i.ItemName AND pt.EmployeeKey = r.EmployeeKey AND pt.InsuranceKey = r.InsuranceKey
                 AND pt.XEmployee = r.XEmployee AND pt.XInsurance = r.XInsurance
                 AND pt.IndexTypeCostCenter = r.IndexTypeCostCenter
         WHERE coalesce(i.Amount, 0) <> 0 AND NOT pt.IsPay
           -- A fund's pair only when both its sides have the decree's link, so the voucher stays balanced.
           AND (pt.Fund IS NULL OR (SELECT count(DISTINCT o.LatinOperator) FROM Tbl_Fee_OperatorMoein o
                                     WHERE o.Company = p_company AND o.EmployeeCode = r.XEmployee
                                       AND o.CodeInsurance = r.XInsurance
                                       AND o.LatinOperator IN ('D' || pt.Fund, 'DM' || pt.Fund)
                                       AND o.IndexTypeCostCenter = r.IndexTypeCostCenter) = 2)
        UNION ALL
        SELECT r.PersonelCode, r.Persona, r.CodePersona, r.RNGroupFormal, r.RNCostCenter, r.CCGroup, r.Prj,
               false, r.Pay, 'Pay', pt.RNMoein, pt.CodeMoein, pt.F2, pt.F3, pt.F4, pt.F5,
               (r.DocOrd * (SELECT sz.Pn FROM sz) + r.PRank) * (SELECT sz.Kn FROM sz) * 1000000 + pt.LineKey
          FROM r
          JOIN pt ON pt.IsPay AND pt.EmployeeKey = r.EmployeeKey AND pt.InsuranceKey = r.InsuranceKey
                 AND pt.XEmployee = r.XEmployee AND pt.XInsurance = r.XInsurance
                 AND pt.IndexTypeCostCenter = r.IndexTypeCostCenter
         WHERE r.Pay <> 0),
    -- The chosen months' time sheet rows, on their own: planned within the shares' join, its eight tables
    -- cost the statement's planning 3 ms more at every build, sheets or none.
    hd AS MATERIALIZED (
        SELECT h.PersonelCode, h.Year, h.Month, h.IndexKind, h.BehoofCode, d.RNCostCenter, d.RNGroupCostFormal,
               d.RNProject, d.RNGroupProjectFormal, d.Cent, d.DRecNo, c.IndexTypeCostCenter
          FROM Tbl_Fee_HeadCostProject h
          JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo AND d.Cent > 0
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = d.RNCostCenter
         WHERE v_sheets AND h.Company = p_company
           AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Chosen m
                        WHERE m.Kind = 1 AND m.Year = h.Year AND m.Month = h.Month)),
    -- The shares of the time sheets (of benefits: the sheets' kinds are 1 to 4), read from the items on
    -- their own, so that the lines pass once through the rest.
    s AS (
        SELECT ((r.DocOrd * (SELECT sz.Pn FROM sz) + r.PRank) * (SELECT sz.Kn FROM sz) + ik.ItemRank) * 1000000
                   AS Ord, r.PersonelCode, pi.Debit, pi.ItemName = 'P119' AS TaxLine, r.Persona, r.CodePersona,
               r.RNGroupFormal, i.Amount AS Total, lk.RNMoein, lk.CodeMoein, lk.F2, lk.F3, lk.F4, lk.F5, d.RNCostCenter,
               nullif(d.RNGroupCostFormal, 0) AS CCGroup,
               d.RNProject, nullif(d.RNGroupProjectFormal, 0) AS PrjGroup, d.Cent, d.DRecNo
          FROM r
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = p_company AND i.PersonelCode = r.PersonelCode
                                      AND i.Year = r.Year AND i.Month = r.Month AND i.OrderCode = 0
                                      AND i.Year = ANY (v_years) AND i.Month = ANY (v_months)
          JOIN pi ON pi.ItemName = i.ItemName AND pi.EmployeeCode = r.EmployeeKey AND pi.CodeInsurance = r.InsuranceKey
          JOIN ik ON ik.ItemKey = pi.ItemKey
          JOIN hd d ON d.PersonelCode = r.PersonelCode AND d.Year = r.Year AND d.Month = r.Month
                   AND d.IndexKind = pi.Idx AND d.BehoofCode = pi.Item
          LEFT JOIN lk ON lk.EmployeeCode = r.XEmployee AND lk.CodeInsurance = r.XInsurance
                      AND lk.LatinOperator = pi.ItemName AND lk.IndexTypeCostCenter = d.IndexTypeCostCenter
         WHERE v_sheets AND coalesce(i.Amount, 0) <> 0),
    sk AS (SELECT s.*, row_number() OVER (PARTITION BY s.Ord ORDER BY s.DRecNo DESC) AS FromLast,
                  dbo.Fun_Fee_RoundEven(s.Total * s.Cent / 100) AS Share
             FROM s WHERE s.RNMoein IS NOT NULL),
    sl AS (SELECT sk.Ord, sk.PersonelCode, sk.Debit, sk.TaxLine, sk.Persona, sk.CodePersona, sk.RNGroupFormal,
                  sk.RNMoein, sk.CodeMoein, sk.F2, sk.F3, sk.F4, sk.F5, sk.RNCostCenter, sk.CCGroup, sk.RNProject,
                  sk.PrjGroup,
                  CASE WHEN sk.FromLast = 1
                       THEN sk.Total - coalesce(sum(sk.Share) FILTER (WHERE sk.FromLast > 1)
                                                    OVER (PARTITION BY sk.Ord), 0)
                       ELSE sk.Share END AS Amount,
                  row_number() OVER (PARTITION BY sk.Ord ORDER BY sk.DRecNo) AS n
             FROM sk),
    -- Every line.
    ln AS (
        SELECT sl.Ord + sl.n AS Ord, sl.PersonelCode, sl.Debit, sl.Amount, sl.RNMoein, sl.CodeMoein,
               coalesce(sl.F2, false) AS F2, coalesce(sl.F3, false) AS F3, coalesce(sl.F4, false) AS F4,
               coalesce(sl.F5, false) AS F5, sl.RNCostCenter AS CC, sl.CCGroup, sl.RNProject AS Prj, sl.PrjGroup,
               sl.TaxLine, sl.Persona, sl.CodePersona, sl.RNGroupFormal
          FROM sl
        UNION ALL
        SELECT l.Ord, l.PersonelCode, l.Debit, l.Amount, l.RNMoein, l.CodeMoein, l.F2, l.F3, l.F4, l.F5,
               l.RNCostCenter, l.CCGroup, l.Prj, NULL, l.Latin = 'P119', l.Persona, l.CodePersona, l.RNGroupFormal
          FROM l
         -- A spread amount's lines are its shares' (the item's Ord is its shares' place and 1); without sheets
         -- the check is left out of the plan.
         WHERE NOT (v_sheets AND EXISTS (SELECT 1 FROM s WHERE s.Ord + 1 = l.Ord))
        UNION ALL
        SELECT (SELECT sz.Others FROM sz) + o.Ord, o.PersonelCode, o.Debit, o.Amount, o.RNMoein, m.CodeMoein,
               coalesce(strpos(m.Formal, '{2}') > 0, false), coalesce(strpos(m.Formal, '{3}') > 0, false),
               coalesce(strpos(m.Formal, '{4}') > 0, false), coalesce(strpos(m.Formal, '{5}') > 0, false), o.CC,
               o.CCGroup, o.Prj, o.PrjGroup, o.TaxLine, a.RecNo, a.CodePersona, p.RNGroupFormal
          FROM pg_temp.Tmp_Fee_Lines o
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = o.RNMoein
          LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = o.PersonelCode
          LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p_company AND a.RecNo = p.RNFormal),
    k AS (
        SELECT ln.*, (ln.Debit = (ln.Amount > 0)) AS DebitSide, abs(ln.Amount) AS Value,
               ln.TaxLine AND p_taxoffice AND ln.F3 AS OfficeDetail
          FROM ln
         WHERE ln.Amount <> 0),
    -- The tax office of each person of a tax line (item 285 of the latest personnel record).
    o AS (
        SELECT f.PersonelCode, dc.RecNo AS RNCompany, dc.CodeCompany
          FROM (SELECT DISTINCT ON (d.RefRecNo) d.RefRecNo AS PersonelCode, btrim(d.Data) AS Arm
                  FROM Main.Tbl_FormsObjectData d
                 WHERE p_taxoffice AND d.Company = p_company AND d.RefBehoof = 285
                   AND d.RefRecNo IN (SELECT r.PersonelCode FROM r UNION ALL
                                     SELECT t.PersonelCode FROM pg_temp.Tmp_Fee_Lines t WHERE t.TaxLine)
                 ORDER BY d.RefRecNo, d.RecGroup DESC) f
          JOIN Tbl_Fee_DefineArmTax x ON x.Company = p_company AND x.CodeArm::text = f.Arm
          JOIN Tbl_Acc_DefineCompany dc ON dc.Company = p_company AND dc.RecNo = x.Acc_RNCompany),
    w AS (
        SELECT k.Ord, k.RNMoein, k.CodeMoein, k.DebitSide, k.Value,
               CASE WHEN k.OfficeDetail THEN o.RNCompany END AS RNCompany,
               CASE WHEN k.OfficeDetail THEN o.CodeCompany WHEN k.F2 THEN k.CodePersona END
                   AS CodeFormal,
               CASE WHEN k.F2 AND NOT k.OfficeDetail THEN k.Persona END AS Persona,
               CASE WHEN k.F2 AND NOT k.OfficeDetail THEN k.RNGroupFormal END AS GroupFormal,
               CASE WHEN k.F4 THEN k.CC END AS CC,
               CASE WHEN k.F4 THEN k.CCGroup END AS CCGroup,
               CASE WHEN k.F5 THEN k.Prj END AS Prj,
               CASE WHEN k.F5 THEN k.PrjGroup END AS PrjGroup,
               nullif(concat_ws('',
                   CASE WHEN k.CodeMoein IS NULL THEN 'عدم وجود معین ' END,
                   CASE WHEN k.F2 AND NOT k.OfficeDetail AND k.CodePersona IS NULL
                        OR k.OfficeDetail AND o.RNCompany IS NULL THEN 'عدم وجود تفضیلی ' END,
                   CASE WHEN k.F4 AND k.CC IS NULL THEN 'عدم وجود مرکز هزینه ' END,
                   CASE WHEN k.F5 AND k.Prj IS NULL THEN 'عدم وجود فعالیت ' END), '') AS Errors
          FROM k
          LEFT JOIN o ON k.OfficeDetail AND o.PersonelCode = k.PersonelCode),
    -- Each group's latest description is its last line's (an ordered aggregate would sort the lines by
    -- their texts under the collation); the keys compared first, where the lines are grouped by sorting,
    -- are integers.
    g AS (
        SELECT min(w.Ord) AS Ord, max(w.Ord) AS Last, w.RNMoein, w.CodeMoein, w.Persona, w.RNCompany, w.CodeFormal,
               w.GroupFormal, w.CC, w.CCGroup, w.Prj, w.PrjGroup, w.Errors, w.DebitSide,
               dbo.Fun_Fee_RoundEven(sum(w.Value)) AS Value
          FROM w
         GROUP BY CASE WHEN p_merge THEN 0 ELSE w.Ord END, w.RNMoein, w.Persona, w.RNCompany, w.GroupFormal, w.CC,
                  w.CCGroup, w.Prj, w.PrjGroup, w.DebitSide, w.CodeMoein, w.CodeFormal, w.Errors)
    SELECT p_company, p_user, v_session, g.RNMoein, g.CodeMoein, g.Persona, g.RNCompany, g.CodeFormal, g.CC, c.CodeCostCenter,
           g.Prj, j.CodeProject, g.GroupFormal, g.CCGroup, g.PrjGroup,
           left(CASE WHEN g.Last >= sz.Others THEN t.Des ELSE d.Des || ' ' || dm.MonthName || ' ماه' END, 1000),
           CASE WHEN g.DebitSide THEN g.Value ELSE 0 END, CASE WHEN g.DebitSide THEN 0 ELSE g.Value END,
           CASE WHEN g.Errors IS NOT NULL THEN '*' END, g.Errors
      FROM g CROSS JOIN sz
      -- The description of the last line: its item's of its month, read from its place, or the other
      -- document's line's (by its place, hashed: the lines' table has no index).
      LEFT JOIN dk d ON g.Last < sz.Others AND d.ItemRank = g.Last / 1000000 % sz.Kn
      LEFT JOIN dm ON g.Last < sz.Others AND dm.DocOrd = g.Last / sz.DocSize
      LEFT JOIN pg_temp.Tmp_Fee_Lines t ON g.Last >= sz.Others AND t.Ord = g.Last - sz.Others
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = g.CC
      LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = p_company AND j.RecNo = g.Prj
     ORDER BY g.Ord;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_StageVoucherLines(integer, integer, boolean, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_StageVoucherLines IS
    'The payroll build''s staged voucher lines, the payslips'' made from their items, in one statement. Called by dbo.SP_Fee_BuildPosting.';
