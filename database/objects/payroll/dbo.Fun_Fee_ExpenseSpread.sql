-- Amounts of persons' months spread over their time sheets, all in one pass. p_requests: each a request
-- (Req) of a person's amount of a month with its time sheet (Idx 1 salary, 2 bonus, 3 years of service, 4
-- leave; Item 0 for the fixed items' shared row), the decree's employment type, insurance, cost centre (CC)
-- and its kind (CCKind), the item's link (Latin), the year's unabsorbed activity (Prj) and an optional
-- Moein. Each request gives one line per share of its sheet whose cost centre's kind has a link of the
-- item, each share its percentage of the amount in whole rials (halves to even), the last line what the
-- others leave, so the lines sum to the amount exactly; without a sheet one line of the whole amount on the decree's cost centre and the activity,
-- on Moein when given, else the item's link of the decree's kind. RNMoein is null where no link is found
-- (the line then carries the error). Ord orders a request's lines. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ExpenseSpread(p_company integer, p_requests dbo.Typ_Fee_ExpenseRequest[])
RETURNS TABLE (Req integer, RNMoein integer, CC integer, CCGroup integer, Prj integer, PrjGroup integer,
               Amount numeric, Ord integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH q AS MATERIALIZED (SELECT * FROM unnest(p_requests)),
    -- Each link list's first Moein, as dbo.Fun_Fee_LinkMoein reads it.
    lk AS MATERIALIZED (
        SELECT DISTINCT ON (o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter)
               o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter, o.RNMoein
          FROM Tbl_Fee_OperatorMoein o
         WHERE o.Company = p_company
         ORDER BY o.EmployeeCode, o.CodeInsurance, o.LatinOperator, o.IndexTypeCostCenter, o.CodeOrder),
    s AS MATERIALIZED (
        SELECT q.Req, q.Amount AS Total, l.RNMoein, d.RNCostCenter, nullif(d.RNGroupCostFormal, 0) AS CCGroup,
               d.RNProject, nullif(d.RNGroupProjectFormal, 0) AS PrjGroup, d.Cent, d.DRecNo
          FROM q
          JOIN Tbl_Fee_HeadCostProject h ON h.Company = p_company AND h.PersonelCode = q.Person AND h.Year = q.Year
                                        AND h.Month = q.Month AND h.IndexKind = q.Idx AND h.BehoofCode = q.Item
          JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo AND d.Cent > 0
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = d.RNCostCenter
          LEFT JOIN lk l ON l.EmployeeCode = q.Employee AND l.CodeInsurance = q.Insurance
                        AND l.LatinOperator = q.Latin AND l.IndexTypeCostCenter = c.IndexTypeCostCenter),
    k AS (SELECT s.*, row_number() OVER (PARTITION BY s.Req ORDER BY s.DRecNo DESC) AS FromLast,
                 dbo.Fun_Fee_RoundEven(s.Total * s.Cent / 100) AS Share
            FROM s WHERE s.RNMoein IS NOT NULL)
    SELECT k.Req, k.RNMoein, k.RNCostCenter, k.CCGroup, k.RNProject, k.PrjGroup,
           CASE WHEN k.FromLast = 1
                THEN k.Total - coalesce(sum(k.Share) FILTER (WHERE k.FromLast > 1) OVER (PARTITION BY k.Req), 0)
                ELSE k.Share END,
           row_number() OVER (PARTITION BY k.Req ORDER BY k.DRecNo)::integer
      FROM k
    UNION ALL
    SELECT q.Req, coalesce(q.Moein, l.RNMoein), q.CC, c.RNGroupFormal, q.Prj, NULL, q.Amount, 1
      FROM q
      LEFT JOIN lk l ON l.EmployeeCode = q.Employee AND l.CodeInsurance = q.Insurance AND l.LatinOperator = q.Latin
                    AND l.IndexTypeCostCenter = q.CCKind
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = q.CC
     WHERE NOT EXISTS (SELECT 1 FROM s WHERE s.Req = q.Req);
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ExpenseSpread IS
    'Expenses spread over the persons'' time sheets, or on the decrees'' cost centres, in one pass. For the payroll posting and dbo.Fun_Fee_ExpenseLines.';
