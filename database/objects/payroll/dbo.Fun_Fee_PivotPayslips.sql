-- The payroll analytic report's payslip area (pivot report 7576): every valued item of the session
-- company's payslips whose year and month fall in the period, a row an item, with the person, the
-- payslip's kind (regular or supplement), month label and payment method, and the item's title (its
-- code for a figure that is not a salary item). The amount is summed whole by PriceMonthFee, a benefit's
-- by SumAddMonthFee and a deduction's by SumUnderMonthFee, and payMonthFee is benefit less deduction;
-- a figure outside the totals (side 2) adds only to PriceMonthFee. AgentTypeNameMonthFee is the item's
-- group by its side, informationmonthinfee its text value. Needs the report's right (757) and the
-- payslip right (698), asked here too for a direct call. Read as the caller, so row security keeps the
-- reader to the company.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotPayslips(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotPayslips(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, PersonelName text, EmployeeName varchar, NameInsurance varchar,
               NameCostCenter varchar, YEARMonthFee text, MONTHMonthFeeSP text, OrderCodeMonthFeesP text,
               PayTypeMonthFeeSP text, FarsiBehoofMonthFee text, FiatCodeMonthFee text, FiscalYearMonthFee text,
               PriceMonthFee numeric, SumAddMonthFee numeric, SumUnderMonthFee numeric, payMonthFee numeric,
               AgentTypeNameMonthFee text, informationmonthinfee text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
    v_company integer := Main.Fun_SessionCompany();
    v_years smallint[];
    v_months smallint[];
    v_joins text[];
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 698) p;
    -- The period's years and months among those the company holds, walked by the month index one held
    -- month at a time: no index serves Year * 100 + Month, and a month is not always 1-12, so a bound
    -- computed from the period alone would miss rows or read the whole history.
    WITH RECURSIVE held AS (
        (SELECT f.Year AS y, f.Month AS m FROM Tbl_Fee_MonthFee f WHERE f.Company = v_company
          ORDER BY f.Year, f.Month LIMIT 1)
        UNION ALL
        SELECT n.y, n.m
          FROM held h
         CROSS JOIN LATERAL (SELECT f.Year AS y, f.Month AS m FROM Tbl_Fee_MonthFee f
                              WHERE f.Company = v_company AND (f.Year, f.Month) > (h.y, h.m)
                              ORDER BY f.Year, f.Month LIMIT 1) n)
    SELECT array_agg(DISTINCT h.y), array_agg(DISTINCT h.m) INTO v_years, v_months
      FROM held h WHERE h.y * 100 + h.m BETWEEN v_from AND v_to;
    IF v_years IS NULL THEN
        RETURN;
    END IF;
    -- The period's payslips and items, the person's and decree's rows and the print items joined by
    -- hashing: on a company the statistics have not seen, each read is reckoned one row, and nested loops
    -- matched on the company alone would scan the whole company for every row (minutes at 5,000 payslips),
    -- a merge on the year and month alone would pair every payslip of the month with every item (8 s).
    -- The switches hold for this statement only, which writes nothing, so no trigger runs under them.
    -- The print item is looked up once for each item, employment type, insurance and pay date (a few
    -- hundred lookups for a month's 10,000 rows), numbered by a sort so that empty fields match as one.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    WITH r AS MATERIALIZED (
        SELECT f.Company, f.PersonelCode, f.Year, f.Month, f.OrderCode, f.PayType, f.FiatCode, f.FiscalYear,
               f.EmployeeCode, f.CodeInsurance, f.PayDate, i.ItemName, i.Amount, i.TextValue,
               dense_rank() OVER (ORDER BY i.ItemName, f.EmployeeCode, f.CodeInsurance, f.PayDate) AS Print
          FROM Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_MonthFeeItems i
            ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode AND i.Year = f.Year
           AND i.Month = f.Month AND i.OrderCode = f.OrderCode AND i.Year = ANY (v_years)
           AND i.Month = ANY (v_months) AND (i.Amount <> 0 OR nullif(btrim(i.TextValue), '') IS NOT NULL)
         WHERE f.Company = v_company AND f.Year = ANY (v_years) AND f.Month = ANY (v_months)
           AND f.Year * 100 + f.Month BETWEEN v_from AND v_to),
    pr AS MATERIALIZED (
        SELECT u.Print, t.Title,
               -- Loan instalments and premiums are deductions, whether or not their kind is still defined.
               CASE WHEN u.ItemName ~ '^(L|C)[0-9]+$' THEN 1 ELSE coalesce(t.Side, 2) END AS Side
          FROM (SELECT DISTINCT ON (r.Print) r.Print, r.Company, r.ItemName, r.EmployeeCode, r.CodeInsurance,
                       r.PayDate FROM r ORDER BY r.Print) u
          LEFT JOIN LATERAL dbo.Fun_Fee_PrintItem(u.Company, u.ItemName, u.EmployeeCode, u.CodeInsurance,
                                                  u.PayDate) t ON true)
    SELECT f.PersonelCode, btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')),
           e.EmployeeName, ins.NameInsurance, cc.NameCostCenter, f.Year::text,
           dbo.Fun_Fee_PivotMonthLabel(f.Month::integer),
           CASE WHEN f.OrderCode = 0 THEN 'فيش عادي' ELSE 'فيش متمم' END,
           CASE f.PayType WHEN 1 THEN 'بانک' WHEN 2 THEN 'صندوق' WHEN 3 THEN 'حقوق پرداختني'
                ELSE 'بدون پرداخت' END,
           coalesce(k.Title, f.ItemName::text), f.FiatCode::text, f.FiscalYear::text,
           f.Amount,
           CASE WHEN k.Side = 0 THEN f.Amount ELSE 0 END,
           CASE WHEN k.Side = 1 THEN f.Amount ELSE 0 END,
           CASE k.Side WHEN 0 THEN f.Amount WHEN 1 THEN -f.Amount ELSE 0 END,
           CASE k.Side WHEN 0 THEN 'مزايا' WHEN 1 THEN 'کسورات' ELSE 'اطلاعاتي' END, nullif(btrim(f.TextValue), '')::text
      FROM r f
      JOIN pr k ON k.Print = f.Print
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = f.Company AND e.EmployeeCode = f.EmployeeCode
      LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = f.Company AND ins.CodeInsurance = f.CodeInsurance
      LEFT JOIN Tbl_Fee_FiatMaster fm
        ON fm.Company = f.Company AND fm.PersonelCode = f.PersonelCode AND fm.FiatCode = f.FiatCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = f.Company AND cc.RecNo = fm.RNCostCenter;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotPayslips(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotPayslips(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotPayslips IS
    'The payslips'' valued items of a period, the source of the payroll analytic report''s payslip area (pivot report 7576). Called by Main.Fun_PivotSums for the payroll analytic report window.';
