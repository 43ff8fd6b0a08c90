-- The rows of a supplementary payslip print of issue month p_year/p_month (M) of the fiscal year
-- p_fiscal_start, employment type and insurance, for the persons given, read as the caller. p_kind 0 the
-- differences of the earlier months (OrderCode M, month other than M), 1 their new payslips (M + 100), 2
-- the supplement totals (OrderCode M of month M); only calculated rows (ISFee 1) with a net pay other than
-- 0, of the issue year or of an earlier solar year of the same fiscal year. Each row of the print is one
-- item of one supplementary row, with the row's head, the person's bank account (the active one), the
-- insurance data, unit and post of the row's decree on every row; RowKey tells the payslips apart. The
-- items as on the payslip print: salary items by title, loans and premiums by kind; Side 0 a benefit, 1 a
-- deduction, 2 neither. In the totals, P140 and P139 are the year so far: the sums of P119 and P141 of the
-- person's regular payslips of the issue year before M of the insurance whose decree's employment type is
-- taxed.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintSupplementRows(p_company integer, p_fiscal_start varchar,
                                                           p_year integer, p_month integer, p_employee integer,
                                                           p_insurance integer, p_kind integer,
                                                           p_persons varchar[])
RETURNS TABLE (RowKey text, PersonelCode varchar, PersonelName text, FirstName varchar, LastName varchar,
               NationalCode varchar, InsuranceNumber varchar, AccountNumber varchar, NameBank varchar,
               NameArmBank varchar, NameInsurance varchar, NameArmInsurance varchar, CodeArmInsurance integer,
               Unit varchar, Post varchar, EmployeeName varchar, Year integer, Month integer, PayDate varchar,
               MonthName text, SumAdd numeric, SumUnder numeric, Pay numeric, ItemName varchar, Title text,
               Side integer, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH rows AS (
        SELECT f.* FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.EmployeeCode = p_employee AND f.CodeInsurance = p_insurance
           AND f.ISFee = 1 AND f.Pay IS NOT NULL AND f.Pay <> 0 AND f.PersonelCode = ANY (p_persons)
           AND (f.Year = p_year OR f.FiscalYear = p_fiscal_start)
           AND CASE p_kind WHEN 0 THEN f.OrderCode = p_month AND f.Month <> p_month
                           WHEN 1 THEN f.OrderCode = p_month + 100
                           WHEN 2 THEN f.OrderCode = p_month AND f.Month = p_month AND f.Year = p_year
                           ELSE false END),
    -- The year so far of the totals' P140 and P139.
    yearly AS (
        SELECT g.PersonelCode, sum(i.Amount) FILTER (WHERE i.ItemName = 'P119') AS P140,
               sum(i.Amount) FILTER (WHERE i.ItemName = 'P141') AS P139
          FROM Tbl_Fee_MonthFee g
          JOIN Tbl_Fee_FiatMaster d ON d.Company = g.Company AND d.PersonelCode = g.PersonelCode
                                   AND d.FiatCode = g.FiatCode
          JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = d.Company AND t.EmployeeCode = d.EmployeeCode
                                           AND t.Tax = 1
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = g.Company AND i.PersonelCode = g.PersonelCode
                                      AND i.Year = g.Year AND i.Month = g.Month AND i.OrderCode = 0
                                      AND i.ItemName IN ('P119', 'P141')
         WHERE p_kind = 2 AND g.Company = p_company AND g.OrderCode = 0 AND g.Year = p_year AND g.Month < p_month
           AND g.CodeInsurance = p_insurance AND g.PersonelCode = ANY (p_persons)
         GROUP BY g.PersonelCode),
    items AS (
        SELECT r.PersonelCode, r.Year, r.Month, r.OrderCode, i.ItemName, i.Amount
          FROM rows r
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = r.Company AND i.PersonelCode = r.PersonelCode
                                      AND i.Year = r.Year AND i.Month = r.Month AND i.OrderCode = r.OrderCode
                                      AND i.Amount IS NOT NULL
         WHERE p_kind <> 2 OR i.ItemName NOT IN ('P139', 'P140')
        UNION ALL
        SELECT r.PersonelCode, r.Year, r.Month, r.OrderCode, v.ItemName, v.Amount
          FROM rows r JOIN yearly y ON y.PersonelCode = r.PersonelCode
         CROSS JOIN LATERAL (VALUES ('P140'::varchar, y.P140), ('P139'::varchar, y.P139)) v(ItemName, Amount)
         WHERE v.Amount IS NOT NULL)
    SELECT r.PersonelCode || '/' || r.Year || '/' || r.Month || '/' || r.OrderCode, r.PersonelCode,
           btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, '')), a.NamePersona,
           a.FamilyPersona, p.NationalCode, fm.InsuranceNumber, acc.AccountNumber, bank.NameBank, arm.NameArm,
           ins.NameInsurance, armins.NameArm, fm.CodeArmInsurance, unit.Name, post.Name, e.EmployeeName,
           r.Year::integer, r.Month::integer, r.PayDate,
           CASE p_kind WHEN 0 THEN ' فیش متمم حقوقی ریز  ' WHEN 1 THEN ' فیش  متمم حقوقی جدید '
                       ELSE ' فیش  متمم حقوقی کل ' END
           || (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی',
                     'بهمن', 'اسفند'])[r.Month] || ' ماه / سال' || r.Year || ' (نوع استخدامی '
           || coalesce(e.EmployeeName, '') || ')',
           r.SumAdd, r.SumUnder, r.Pay, it.ItemName, t.Title,
           CASE WHEN it.ItemName IN ('P139', 'P140') AND p_kind = 2 THEN 2 ELSE t.Side END, it.Amount
      FROM rows r
      JOIN items it ON it.PersonelCode = r.PersonelCode AND it.Year = r.Year AND it.Month = r.Month
                   AND it.OrderCode = r.OrderCode AND it.Amount <> 0
      JOIN Tbl_Fee_DefinePersonel p ON p.Company = r.Company AND p.PersonelCode = r.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = r.Company AND e.EmployeeCode = r.EmployeeCode
      LEFT JOIN Tbl_Fee_FiatMaster fm
        ON fm.Company = r.Company AND fm.PersonelCode = r.PersonelCode AND fm.FiatCode = r.FiatCode
      LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = r.Company AND ins.CodeInsurance = fm.CodeInsurance
      LEFT JOIN Tbl_Fee_DefineArmInsurance armins
        ON armins.Company = r.Company AND armins.CodeInsurance = fm.CodeInsurance AND armins.CodeArm = fm.CodeArmInsurance
      LEFT JOIN Tbl_Fee_Organization unit ON unit.Company = r.Company AND unit.Parent = fm.UnitCode
      LEFT JOIN Tbl_Fee_Organization post ON post.Company = r.Company AND post.Parent = fm.PostCode
      LEFT JOIN LATERAL (SELECT x.AccountNumber, x.CodeBank, x.CodeArm FROM Tbl_Fee_PersonelAccount x
                          WHERE x.Company = r.Company AND x.PersonelCode = r.PersonelCode AND x.Active = 1
                          ORDER BY x.RowNo LIMIT 1) acc ON true
      LEFT JOIN Tbl_Acc_DefineBank bank ON bank.Company = r.Company AND bank.RecNo = acc.CodeBank
      LEFT JOIN Tbl_Acc_DefineArm arm ON arm.Company = r.Company AND arm.RefBank = acc.CodeBank
                                     AND arm.CodeArm = acc.CodeArm
      JOIN LATERAL dbo.Fun_Fee_PrintItem(r.Company, it.ItemName, r.EmployeeCode, r.CodeInsurance, r.PayDate) t
        ON true
     ORDER BY r.PersonelCode, r.Year, r.Month, 26, t.Sort
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintSupplementRows(integer, varchar, integer, integer, integer, integer, integer,
                                                       varchar[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintSupplementRows(integer, varchar, integer, integer, integer, integer,
                                                          integer, varchar[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintSupplementRows IS
    'The rows of the three supplementary payslip prints of an issue month. For the supplementary payslip window.';
