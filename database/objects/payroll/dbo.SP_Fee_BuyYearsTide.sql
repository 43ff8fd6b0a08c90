-- The persons the bonus (p_kind 2) or years-of-service (p_kind 1) window may pay for a month, employment
-- type and insurance: persons of the company under a decree of the type and insurance whose months span
-- the payroll month (the highest such decree), at work, or also those who have left when p_inactive.
-- Days: the bonus days (TideTotal), or the service days not yet reserved (YearsTotal); PriorDays and
-- Saved: the service days in reserve and the years reserve made before the month (the opening Years and
-- TotYears, plus reserves, less buy-backs). Read with the
-- caller's rights, so a role sees its own company only.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_BuyYearsTide(p_company integer, p_year integer, p_month integer,
                                                   p_inactive boolean, p_kind integer, p_insurance integer,
                                                   p_employee integer)
RETURNS TABLE (PersonelCode varchar, PersonelName varchar, Days numeric, PriorDays numeric, Saved numeric,
               FiatCode integer, WorkRecord boolean, ActivePersonel boolean)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH month AS (SELECT p_year::text || '/' || lpad(p_month::text, 2, '0') AS ym)
    SELECT n.PersonelCode, n.PersonelName,
           CASE WHEN p_kind = 2 THEN coalesce(n.TideTotal, 0) ELSE coalesce(n.YearsTotal, 0) END::numeric,
           CASE WHEN p_kind = 2 THEN 0
                ELSE coalesce(n.Years, 0)
                     + coalesce((SELECT sum(CASE WHEN b.IndexKind = 0 THEN b.BuyYears ELSE -b.BuyYears END)
                                   FROM Tbl_Fee_BuyYears b
                                  WHERE b.Company = p_company AND b.PersonelCode = n.PersonelCode
                                    AND (b.Year < p_year OR (b.Year = p_year AND b.Month < p_month))), 0) END,
           CASE WHEN p_kind = 2 THEN 0
                ELSE coalesce(n.TotYears, 0)
                     + coalesce((SELECT sum(CASE WHEN b.IndexKind = 0 THEN b.Price ELSE -b.Price END)
                                   FROM Tbl_Fee_BuyYears b
                                  WHERE b.Company = p_company AND b.PersonelCode = n.PersonelCode
                                    AND (b.Year < p_year OR (b.Year = p_year AND b.Month < p_month))), 0) END,
           f.FiatCode,
           EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company AND m.PersonelCode = n.PersonelCode
                      AND m.Year = p_year AND m.Month = p_month),
           n.WorkEnd IS NULL OR n.WorkEnd >= (SELECT ym FROM month) || '/01'
      FROM dbo.View_Fee_PersonelName n
      CROSS JOIN month
      JOIN LATERAL (SELECT max(x.FiatCode) AS FiatCode FROM Tbl_Fee_FiatMaster x
                     WHERE x.Company = p_company AND x.PersonelCode = n.PersonelCode AND x.EmployeeCode = p_employee
                       AND x.CodeInsurance = p_insurance AND left(x.ExecuteDate, 7) <= month.ym
                       AND (x.EXPDate IS NULL OR left(x.EXPDate, 7) >= month.ym)) f ON f.FiatCode IS NOT NULL
     WHERE n.Company = p_company
       AND (p_inactive OR n.WorkEnd IS NULL OR n.WorkEnd >= month.ym || '/01')
     ORDER BY n.PersonelCode;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_BuyYearsTide(integer, integer, integer, boolean, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_BuyYearsTide IS
    'The candidate persons of the bonus and years-of-service windows for a month. For payroll/reserves.';
