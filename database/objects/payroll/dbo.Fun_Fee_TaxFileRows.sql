-- The employee rows of a tax office's income-tax files for a month: a row a person, decree and
-- employment type (taxed by table) of the office's persons at the month's end, from the regular payslips,
-- the year-end bonus paid at the end of activity (P256 its exemption, P258 its taxable part less it, P141
-- and P119 with its taxable part and tax) and the buy-backs at the end of activity of persons without a
-- work record (their Price), and the leavers on the month's insurance list only, with no amounts. Items: every amount by item name (HP/SP the hours and minutes); Info the
-- person's data the files carry. Iranians first.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxFileRows(p_company integer, p_year integer, p_month integer,
                                                  p_codearm integer)
RETURNS TABLE (PersonelCode varchar, FiatCode integer, EmployeeCode integer, Items jsonb, BonusPrice numeric,
               YearsPrice numeric, VacationPrice numeric, Info jsonb)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_place integer;
    v_address integer;
    v_joins text[];
BEGIN
    -- The company's own forms of the work place (item 94) and of the address (items 95 and 96): those
    -- titled as forms 100045 and 100028, these themselves first where they are the company's.
    SELECT max(x.ID) FILTER (WHERE x.Model = 100045), max(x.ID) FILTER (WHERE x.Model = 100028)
      INTO v_place, v_address
      FROM (SELECT DISTINCT ON (t.ID) t.ID AS Model, f.ID
              FROM Main.Tbl_CodingTypes t
              JOIN Main.Tbl_CodingTypes f ON f.ctTitle = t.ctTitle AND f.ctSystem = p_company AND f.ctType = 1
             WHERE t.ID IN (100045, 100028)
             ORDER BY t.ID, f.ID <> t.ID, f.ID) x;
    -- PL/pgSQL, as the personnel view is installed after this function. The rows joined by hashing: the
    -- office's persons are reckoned a row or two whatever the statistics (their filters are expressions),
    -- and nested loops on that would read the month's items once a person (2 s for 5,000 persons, more
    -- than a minute on a company the statistics have not seen). The switches hold for this statement
    -- only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    WITH persons AS (
        SELECT t.PersonelCode FROM dbo.Fun_Fee_TaxArmPersons(p_company, p_year, p_month) t
         WHERE t.CodeArm = p_codearm),
    src AS (
        SELECT f.PersonelCode, f.FiatCode, f.EmployeeCode, i.ItemName, coalesce(i.Amount, 0) AS Amount
          FROM Tbl_Fee_MonthFee f
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode
                                      AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = f.OrderCode
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month = p_month AND f.OrderCode = 0
           AND EXISTS (SELECT 1 FROM Tbl_Fee_HeaderTax h
                        WHERE h.Company = f.Company AND h.Year = f.Year AND h.EmployeeCode = f.EmployeeCode)
        UNION ALL
        SELECT b.PersonelCode, b.FiatCode, b.EmployeeCode, x.ItemName, x.Amount
          FROM Tbl_Fee_BuyTide b
         CROSS JOIN LATERAL (VALUES ('P256', b.Exemption), ('P258', b.ContainTax - b.Exemption),
                                    ('P141', b.ContainTax), ('P119', b.PriceTax), ('#Bonus', b.Price)) AS x(ItemName, Amount)
         WHERE b.Company = p_company AND b.Year = p_year AND b.Month = p_month AND b.CalculateType = 2
        UNION ALL
        SELECT y.PersonelCode, y.FiatCode, y.EmployeeCode, y.Item, y.Price
          FROM (SELECT PersonelCode, FiatCode, EmployeeCode, Year, Month, IndexKind, Price, '#Years' AS Item
                  FROM Tbl_Fee_BuyYears WHERE Company = p_company
                UNION ALL
                SELECT PersonelCode, FiatCode, EmployeeCode, Year, Month, IndexKind, Price, '#Vacation'
                  FROM Tbl_Fee_BuyVacation WHERE Company = p_company) y
         WHERE y.Year = p_year AND y.Month = p_month AND y.IndexKind = 3
           AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company
                              AND m.PersonelCode = y.PersonelCode AND m.Year = y.Year AND m.Month = y.Month)
        UNION ALL
        SELECT l.PersonelCode, l.FiatCode, l.EmployeeCode, '#Leaver', 0
          FROM dbo.Fun_Fee_TaxLeavers(p_company, p_year, p_month, p_month) l),
    grouped AS (
        SELECT s.PersonelCode, s.FiatCode, s.EmployeeCode, s.ItemName, sum(s.Amount) AS Amount
          FROM src s
          JOIN persons p ON p.PersonelCode = s.PersonelCode
          JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = p_company AND t.EmployeeCode = s.EmployeeCode AND t.Tax = 1
         GROUP BY s.PersonelCode, s.FiatCode, s.EmployeeCode, s.ItemName),
    -- The newest value of a personnel-form item of the person, each of its own form: the exemption and
    -- service-place states (items 9 and 20) of the company's tax form (FeeTaxForm), the work place's city
    -- (94) of the work-place form, the address and postal code (95, 96) of the address form; item 94 of
    -- the address form is the address's city, not the work place's.
    form AS (
        SELECT DISTINCT ON (d.RefRecNo, d.RefBehoof) d.RefRecNo, d.RefBehoof, btrim(d.Data) AS Data
          FROM Main.Tbl_FormsObjectData d
          LEFT JOIN Main.Tbl_SystemManager s ON s.Company = d.Company
         WHERE d.Company = p_company
           AND ((d.RefBehoof = 94 AND d.RefForm = v_place) OR (d.RefBehoof IN (95, 96) AND d.RefForm = v_address)
                OR (d.RefBehoof IN (9, 20) AND d.RefForm = s.FeeTaxForm))
         ORDER BY d.RefRecNo, d.RefBehoof, d.ID DESC),
    -- A person's form items side by side, so each is found by one hashed join, not by reading every
    -- person's items again for each row.
    formed AS (
        SELECT x.RefRecNo, max(c.cCode) FILTER (WHERE x.RefBehoof = 9) AS IndexExemption,
               max(c.cCode) FILTER (WHERE x.RefBehoof = 20) AS StatusA,
               max(x.Data) FILTER (WHERE x.RefBehoof = 94) AS Location,
               max(x.Data) FILTER (WHERE x.RefBehoof = 95) AS Address,
               max(x.Data) FILTER (WHERE x.RefBehoof = 96) AS PostalCode
          FROM form x
          LEFT JOIN Main.Tbl_Codings c ON x.RefBehoof IN (9, 20) AND c.Company = p_company AND c.ID::text = x.Data
         GROUP BY x.RefRecNo),
    -- Each person's regular payslips of the year up to the month with days worked or paid leave: read once
    -- for all, by the month index, not for each person (on a company the statistics have not seen, each
    -- person's count read the whole month by that index).
    counted AS (
        SELECT f.PersonelCode, count(*) AS Months
          FROM Tbl_Fee_MonthFee f
         WHERE f.Company = p_company AND f.Year = p_year AND f.Month <= p_month AND f.OrderCode = 0
           AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFeeItems i WHERE i.Company = f.Company
                          AND i.PersonelCode = f.PersonelCode AND i.Year = f.Year AND i.Month = f.Month
                          AND i.OrderCode = 0 AND i.Year = p_year AND i.Month <= p_month
                          -- By the month index, not the item-name index.
                          AND (i.ItemName IN ('P100', 'P104')) IS TRUE AND i.Amount <> 0)
         GROUP BY f.PersonelCode),
    -- A row a person, decree and employment type, summed first: the person's data is then read once for
    -- the row (each join below finds one row by its key), not once for each of its items.
    slips AS (
        SELECT g.PersonelCode, g.FiatCode, g.EmployeeCode,
               coalesce(jsonb_object_agg(g.ItemName, g.Amount) FILTER (WHERE g.ItemName NOT LIKE '#%'), '{}'::jsonb)
                   AS Amounts,
               coalesce(sum(g.Amount) FILTER (WHERE g.ItemName = '#Bonus'), 0) AS Bonus,
               coalesce(sum(g.Amount) FILTER (WHERE g.ItemName = '#Years'), 0) AS Years,
               coalesce(sum(g.Amount) FILTER (WHERE g.ItemName = '#Vacation'), 0) AS Vacation
          FROM grouped g
         GROUP BY g.PersonelCode, g.FiatCode, g.EmployeeCode),
    per AS (
        SELECT s.*, v.Iranian,
               jsonb_build_object(
                   'Iranian', v.Iranian, 'NationalCode', v.NationalCode, 'NamePersonel', v.NamePersonel,
                   'FamilyPersonel', v.FamilyPersonel, 'FatherName', to_jsonb(v) ->> 'fathername',
                   'BirthDate', v.BirthDate, 'Certificate', v.Certificate,
                   'BirthPlaceName', v.BirthPlaceName, 'Countery', v.Countery,
                   'IndexEmployee', e.IndexEmployee, 'TypeEmployee', e.TypeEmployee,
                   'IndexCategory', fm.IndexCategory, 'Organization', o.Name,
                   'TypeInsurance', ins.TypeInsurance, 'InsuranceNumber', fm.InsuranceNumber,
                   'IndexGaduate', to_jsonb(v) ->> 'indexgaduate', 'Gaduate', to_jsonb(v) ->> 'gaduate',
                   'EmployeeName', e.EmployeeName) AS Person
          FROM slips s
          JOIN dbo.View_Fee_PersonelName v ON v.Company = p_company AND v.PersonelCode = s.PersonelCode
          LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p_company AND e.EmployeeCode = s.EmployeeCode
          LEFT JOIN Tbl_Fee_FiatMaster fm ON fm.Company = p_company AND fm.PersonelCode = s.PersonelCode
                                         AND fm.FiatCode = s.FiatCode
          LEFT JOIN Tbl_Fee_Organization o ON o.Company = p_company AND o.Parent = fm.PostCode
          LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = p_company AND ins.CodeInsurance = fm.CodeInsurance)
    SELECT r.PersonelCode, r.FiatCode, r.EmployeeCode, r.Amounts, r.Bonus, r.Years, r.Vacation,
           r.Person || jsonb_build_object(
               'IndexExemption', fo.IndexExemption, 'StatusA', fo.StatusA, 'Location', fo.Location,
               'Address', fo.Address, 'PostalCode', fo.PostalCode,
               'DateSatrt', (SELECT d.FiatValue FROM Tbl_Fee_FiatDetail d WHERE d.Company = p_company
                                AND d.PersonelCode = r.PersonelCode AND d.FiatCode = r.FiatCode AND d.BehoofCode = 224),
               'DateEnd', dbo.Fun_Fee_InsuranceWorkEnd(p_company, r.PersonelCode, p_year, p_month),
               'CountMonth', coalesce(n.Months, 0))
      FROM per r
      LEFT JOIN formed fo ON fo.RefRecNo = r.PersonelCode
      LEFT JOIN counted n ON n.PersonelCode = r.PersonelCode
     ORDER BY r.Iranian DESC, r.PersonelCode, r.FiatCode;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxFileRows(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxFileRows IS
    'The employee rows of a tax office''s income-tax files for a month, with their amounts by item and personal data. Read by the income-tax files window.';
