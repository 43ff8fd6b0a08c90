-- A month's tax summary figures of every tax office of the company: A-C the month's pay, exemptions and
-- tax, G-I those of the year's earlier months, over the office's persons at the month's end; the staff:
-- the month's distinct rows (person, employment type, decree), Iranians and the others.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TaxSummaryFigures(p_company integer, p_year integer, p_month integer)
RETURNS TABLE (CodeArm integer, AThisMonth numeric, BThisMonth numeric, CThisMonth numeric, GOldMonth numeric,
               HOldMonth numeric, IOldMonth numeric, TotalPersonel integer, ExternalPersonel integer)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_joins text[];
BEGIN
    -- Joined by hashing: the offices' persons are reckoned a row or two whatever the statistics (their
    -- filters are expressions), and a nested loop on that read the year's payslips once a person (more
    -- than a minute for 5,000 persons). The switches hold for this statement only, which writes nothing.
    v_joins := Main.Fun_HashJoinsOnly();
    RETURN QUERY
    SELECT o.CodeArm,
           coalesce(sum(r.Pay) FILTER (WHERE r.Month = p_month), 0),
           coalesce(sum(r.Exemption) FILTER (WHERE r.Month = p_month), 0),
           coalesce(sum(r.Tax) FILTER (WHERE r.Month = p_month), 0),
           coalesce(sum(r.Pay) FILTER (WHERE r.Month < p_month), 0),
           coalesce(sum(r.Exemption) FILTER (WHERE r.Month < p_month), 0),
           coalesce(sum(r.Tax) FILTER (WHERE r.Month < p_month), 0),
           count(DISTINCT (r.PersonelCode, r.EmployeeCode, r.FiatCode))
               FILTER (WHERE r.Month = p_month AND p.Iranian = 1)::integer,
           count(DISTINCT (r.PersonelCode, r.EmployeeCode, r.FiatCode))
               FILTER (WHERE r.Month = p_month AND p.Iranian <> 1)::integer
      FROM Tbl_Fee_DefineArmTax o
      LEFT JOIN dbo.Fun_Fee_TaxArmPersons(p_company, p_year, p_month) t ON t.CodeArm = o.CodeArm
      LEFT JOIN dbo.Fun_Fee_TaxMonthRows(p_company, p_year, 1, p_month) r ON r.PersonelCode = t.PersonelCode
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = p_company AND p.PersonelCode = r.PersonelCode
     WHERE o.Company = p_company
     GROUP BY o.CodeArm;
    PERFORM Main.SP_RestoreJoins(v_joins);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TaxSummaryFigures(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TaxSummaryFigures IS
    'A month''s tax summary figures (A-C, G-I, staff) of each tax office. Read by the tax summary window and its save.';
