-- The fund's review: totals of loans (p_kind 0: instalment, profit, total, repaid, late penalty,
-- remaining) or of insurance (1: premium, value-added tax, total, settled, remaining) over the instalments
-- due from p_from to p_to, grouped by one level (CostCenter, Province, City, Personnel, Loan, Status, Unit,
-- Post, Employee) of the request's employment record (the lines of dbo.Fun_Loan_InstalmentLines). Each
-- filter is an array of the level's keys (NULL: none), never SQL. Read with the caller's rights, so a user
-- sees only the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_Perusal(
    p_company integer, p_level text, p_kind integer, p_from varchar, p_to varchar,
    p_costcenters integer[] DEFAULT NULL, p_provinces text[] DEFAULT NULL, p_cities text[] DEFAULT NULL,
    p_personnel integer[] DEFAULT NULL, p_kinds integer[] DEFAULT NULL, p_statuses integer[] DEFAULT NULL,
    p_units integer[] DEFAULT NULL, p_posts integer[] DEFAULT NULL, p_employees integer[] DEFAULT NULL)
RETURNS TABLE (Code varchar, RecNo integer, Name varchar, SumAmount numeric, SumProfitAmount numeric,
               SumTotalAmount numeric, SumPayAmount numeric, SumSurchargeAmount numeric, SumDebrisAmount numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    WITH keyed AS (
        SELECT * FROM dbo.Fun_Loan_InstalmentLines(p_company, p_kind, p_from, p_to, p_costcenters, p_provinces,
                                                   p_cities, p_personnel, p_kinds, p_statuses, p_units, p_posts,
                                                   p_employees)),
    grouped AS (
        SELECT CASE p_level WHEN 'CostCenter' THEN k.RNCostCenter WHEN 'Personnel' THEN k.RecNoPersona
                            WHEN 'Loan' THEN k.Kind WHEN 'Status' THEN k.Status WHEN 'Unit' THEN k.Unit
                            WHEN 'Post' THEN k.Post WHEN 'Employee' THEN k.EmployeeCode END AS RecNo,
               CASE p_level WHEN 'Province' THEN k.Province WHEN 'City' THEN k.City END AS TextKey,
               sum(k.Amount) AS SumAmount, sum(k.Profit) AS SumProfitAmount, sum(k.Amount + k.Profit) AS SumTotalAmount,
               sum(k.Paid) AS SumPayAmount, sum(k.Surcharge) AS SumSurchargeAmount,
               sum(k.Amount + k.Profit - k.Paid) AS SumDebrisAmount,
               min(k.PersonelCode) AS PersonelCode, min(k.PersonName) AS PersonName
          FROM keyed k GROUP BY 1, 2)
    SELECT coalesce(CASE p_level WHEN 'CostCenter' THEN c.CodeCostCenter WHEN 'Personnel' THEN g.PersonelCode
                                 WHEN 'Loan' THEN coalesce(dl.Code, di.Code) WHEN 'Unit' THEN g.RecNo::text
                                 WHEN 'Post' THEN g.RecNo::text ELSE coalesce(g.TextKey, g.RecNo::text) END, '')::varchar,
           g.RecNo,
           coalesce(CASE p_level WHEN 'CostCenter' THEN c.NameCostCenter WHEN 'Personnel' THEN g.PersonName
                                 WHEN 'Loan' THEN coalesce(dl.Name, di.Name) WHEN 'Unit' THEN o.Name WHEN 'Post' THEN o.Name
                                 WHEN 'Employee' THEN t.EmployeeName
                                 WHEN 'Status' THEN (CASE WHEN p_kind = 0
                                     THEN ARRAY['در دست بررسی', 'تایید شده', 'باطل شده', 'پرداخت شده', 'تسویه شده']
                                     ELSE ARRAY['در دست بررسی', 'تایید شده', 'تایید نشده', 'تسویه شده'] END)[g.RecNo + 1]
                                 ELSE g.TextKey END, '')::varchar,
           g.SumAmount, g.SumProfitAmount, g.SumTotalAmount, g.SumPayAmount, g.SumSurchargeAmount, g.SumDebrisAmount
      FROM grouped g
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON p_level = 'CostCenter' AND c.Company = p_company AND c.RecNo = g.RecNo
      LEFT JOIN Tbl_Loan_DefineLoan dl ON p_level = 'Loan' AND p_kind = 0 AND dl.Company = p_company AND dl.Id = g.RecNo
      LEFT JOIN Tbl_Loan_DefineInsurance di ON p_level = 'Loan' AND p_kind = 1 AND di.Company = p_company AND di.Id = g.RecNo
      LEFT JOIN Tbl_Loan_Organization o ON p_level IN ('Unit', 'Post') AND o.Company = p_company AND o.Parent = g.RecNo
      LEFT JOIN Tbl_Fee_DefineEmployeeType t ON p_level = 'Employee' AND t.Company = p_company AND t.EmployeeCode = g.RecNo
     ORDER BY 1, 2
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Loan_Perusal(integer, text, integer, varchar, varchar, integer[], text[], text[],
                                               integer[], integer[], integer[], integer[], integer[], integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Loan_Perusal IS
    'The loan fund''s review: loan or insurance instalment totals of a period by one level, the filters as arrays. Read by the review window.';
