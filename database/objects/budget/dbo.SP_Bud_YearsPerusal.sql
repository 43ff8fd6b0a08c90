-- The budget years side by side: for the level p_level (Group, Total, Moein, Formal, CostCenter, Project,
-- Arm) one row per key and fiscal year whose name lies from p_fromyear to p_toyear and that has a standard
-- period, with the year's debit and credit turnover of the non-note budget lines the user sees
-- (dbo.Fun_Bud_ReviewLines); the window sets the years beside each other. Needs the reports' right (7124).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_YearsPerusal(p_company integer, p_level text, p_fromyear varchar,
                                                   p_toyear varchar)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, FiscalYear varchar, StartFiscalYear varchar,
               Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_years varchar[];
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Arm') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT array_agg(y.StartFiscalYear) INTO v_years FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.FiscalYear COLLATE "C" >= p_fromyear COLLATE "C"
       AND y.FiscalYear COLLATE "C" <= p_toyear COLLATE "C"
       AND EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p
                    WHERE p.Company = y.Company AND p.FiscalYear = y.StartFiscalYear);
    RETURN QUERY
    SELECT r.Key, n.Code, n.Name, y.FiscalYear::varchar, y.StartFiscalYear::varchar, sum(r.Debtor), sum(r.Creditor)
      FROM dbo.Fun_Bud_ReviewLines(p_company, p_level, coalesce(v_years, '{}'), '{}', '{}', '{}', '{}', '{}', '{}',
                                   '{}', '{}') r
      JOIN Tbl_Main_DefineFiscalYear y ON y.Company = p_company AND y.StartFiscalYear = r.FiscalYear
      LEFT JOIN LATERAL dbo.Fun_Bud_LevelName(p_company, p_level, r.Key) n ON true
     GROUP BY r.Key, n.Code, n.Name, y.FiscalYear, y.StartFiscalYear
     ORDER BY n.Code NULLS LAST, r.Key, y.StartFiscalYear;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_YearsPerusal(integer, text, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_YearsPerusal(integer, text, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_YearsPerusal IS
    'A level''s budget turnover per fiscal year of a range. Called by the comparison of budget years.';
