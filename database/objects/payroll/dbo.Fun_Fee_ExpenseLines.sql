-- An expense of a person's month spread over the person's time sheet of that kind (p_index: 1 salary,
-- 2 bonus, 3 years of service, 4 leave) and item (0 for the fixed items' shared row): one line per share
-- whose cost centre's kind has a link of the item (p_latin), each share its percentage of the amount in
-- whole rials (halves to even), the last line what the others leave, so the lines sum to the amount
-- exactly. Without a time sheet: one line of the whole amount on the decree's cost centre (p_cc) and the
-- year's unabsorbed activity (p_prj), the Moein p_moein when given, else the item's link of the decree's
-- kind (p_ccKind). RNMoein is null where no link is found (the line then carries the error).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ExpenseLines(p_company integer, p_person varchar, p_year integer,
                                                    p_month integer, p_index integer, p_item integer,
                                                    p_amount numeric, p_employee integer, p_insurance integer,
                                                    p_latin varchar, p_cc integer, p_cckind integer, p_prj integer,
                                                    p_moein integer DEFAULT NULL)
RETURNS TABLE (RNMoein integer, CC integer, CCGroup integer, Prj integer, PrjGroup integer, Amount numeric, Ord integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH s AS (
        SELECT dbo.Fun_Fee_LinkMoein(p_company, p_employee, p_insurance, p_latin, c.IndexTypeCostCenter) AS RNMoein,
               d.RNCostCenter, nullif(d.RNGroupCostFormal, 0) AS CCGroup, d.RNProject,
               nullif(d.RNGroupProjectFormal, 0) AS PrjGroup, d.Cent, d.DRecNo
          FROM Tbl_Fee_HeadCostProject h
          JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = d.RNCostCenter
         WHERE h.Company = p_company AND h.PersonelCode = p_person AND h.Year = p_year AND h.Month = p_month
           AND h.IndexKind = p_index AND h.BehoofCode = p_item AND d.Cent > 0),
    k AS (SELECT s.*, row_number() OVER (ORDER BY s.DRecNo DESC) AS FromLast,
                 dbo.Fun_Fee_RoundEven(p_amount * s.Cent / 100) AS Share
            FROM s WHERE s.RNMoein IS NOT NULL)
    SELECT k.RNMoein, k.RNCostCenter, k.CCGroup, k.RNProject, k.PrjGroup,
           CASE WHEN k.FromLast = 1 THEN p_amount - coalesce(sum(k.Share) FILTER (WHERE k.FromLast > 1) OVER (), 0)
                ELSE k.Share END,
           row_number() OVER (ORDER BY k.DRecNo)::integer
      FROM k
    UNION ALL
    SELECT coalesce(p_moein, dbo.Fun_Fee_LinkMoein(p_company, p_employee, p_insurance, p_latin, p_cckind)), p_cc,
           (SELECT c.RNGroupFormal FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_cc),
           p_prj, NULL, p_amount, 1
     WHERE NOT EXISTS (SELECT 1 FROM s);
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ExpenseLines IS
    'An expense spread over the person''s time sheet, or on the decree''s cost centre. For the payroll posting.';
