-- How a person's supplementary payslip of issue month p_year/p_month (M) for decree p_fiat came about,
-- read as the caller (the session's company): one row per month of the supplement and item of its new
-- payslip or of the month's regular payslip, with the regular payslip's amount (OldAmount), what earlier
-- supplements paid for the month (SumMotammam), the new payslip's amount (NewAmount) and the difference
-- now calculated (FinalAmount = new - old - paid); items whose four amounts are all 0 are left out. MRow
-- numbers the rows in month and item order.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalcMotamam_Initial(p_company integer, p_year integer, p_month integer,
                                                         p_person varchar, p_fiat integer)
RETURNS TABLE (MRow integer, FiatCode integer, PName varchar, MyType varchar, LatinBehoof varchar, Year integer,
               Month integer, OldAmount numeric, SumMotammam numeric, NewAmount numeric, FinalAmount numeric,
               CodeInsurance integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    WITH months AS (
        SELECT n.Year, n.Month, n.CodeInsurance FROM Tbl_Fee_MonthFee n
          JOIN Tbl_Fee_MonthFee t ON t.Company = n.Company AND t.PersonelCode = n.PersonelCode AND t.Year = p_year
                                 AND t.Month = p_month AND t.OrderCode = p_month AND t.FiscalYear = n.FiscalYear
                                 AND t.FiatCode = p_fiat
         WHERE n.Company = p_company AND n.PersonelCode = p_person AND n.OrderCode = p_month + 100),
    amounts AS (
        SELECT m.Year, m.Month, m.CodeInsurance, i.ItemName,
               sum(i.Amount) FILTER (WHERE i.OrderCode = 0) AS Old,
               sum(i.Amount) FILTER (WHERE i.OrderCode BETWEEN 1 AND 12 AND i.OrderCode NOT IN (p_month, i.Month)
                                       AND f.ISFee = 1) AS Paid,
               sum(i.Amount) FILTER (WHERE i.OrderCode = p_month + 100) AS New,
               sum(i.Amount) FILTER (WHERE i.OrderCode = p_month) AS Final
          FROM months m
          JOIN Tbl_Fee_MonthFeeItems i ON i.Company = p_company AND i.PersonelCode = p_person AND i.Year = m.Year
                                      AND i.Month = m.Month AND i.Amount IS NOT NULL
          JOIN Tbl_Fee_MonthFee f ON f.Company = i.Company AND f.PersonelCode = i.PersonelCode AND f.Year = i.Year
                                 AND f.Month = i.Month AND f.OrderCode = i.OrderCode
         GROUP BY m.Year, m.Month, m.CodeInsurance, i.ItemName)
    SELECT (row_number() OVER (ORDER BY a.Year, a.Month, a.ItemName))::integer, p_fiat,
           coalesce(b.FarsiBehoof, a.ItemName)::varchar, coalesce(dbo.Fun_Fee_InTypeCaption(b.INTypeIndex), '')::varchar,
           a.ItemName::varchar, a.Year, a.Month, coalesce(a.Old, 0), coalesce(a.Paid, 0), coalesce(a.New, 0),
           coalesce(a.Final, 0), a.CodeInsurance
      FROM amounts a
      LEFT JOIN Tbl_Fee_BehoofMaster b ON b.Company = p_company AND 'P' || b.BehoofCode = a.ItemName
     WHERE coalesce(a.Old, 0) <> 0 OR coalesce(a.Paid, 0) <> 0 OR coalesce(a.New, 0) <> 0 OR coalesce(a.Final, 0) <> 0
     ORDER BY 1
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalcMotamam_Initial(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CalcMotamam_Initial(integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalcMotamam_Initial IS
    'The item comparison of a supplementary payslip (old, paid, new, difference). Read by the supplementary payslip report.';
