-- The dates a budget review covers: from the first day of the standard period p_start to the last of p_end
-- of the fiscal year p_fiscalyear (the year's own first or last day for 0), and the fiscal year before it;
-- no row for a year the company does not have (nothing to review). Raises for a level the reviews do not know, a period of another year, or a range that ends before it starts.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_PeriodRange(p_company integer, p_fiscalyear varchar, p_level text,
                                                   p_start integer, p_end integer)
RETURNS TABLE (StartDate varchar, EndDate varchar, Prior varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year record;
BEGIN
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta',
                                          'Arm', 'Period') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    StartDate := v_year.StartFiscalYear;
    EndDate := v_year.EndFiscalYear;
    IF coalesce(p_start, 0) <> 0 THEN
        SELECT p.StartDate INTO StartDate FROM Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_start AND p.FiscalYear = p_fiscalyear;
    END IF;
    IF coalesce(p_end, 0) <> 0 THEN
        SELECT p.EndDate INTO EndDate FROM Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_end AND p.FiscalYear = p_fiscalyear;
    END IF;
    IF StartDate IS NULL OR EndDate IS NULL OR StartDate COLLATE "C" > EndDate COLLATE "C" THEN
        RAISE EXCEPTION 'محدوده دوره ها نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT max(y.StartFiscalYear) INTO Prior FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear COLLATE "C" < p_fiscalyear COLLATE "C";
    RETURN NEXT;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_PeriodRange(integer, varchar, text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_PeriodRange IS
    'The dates and the prior fiscal year a budget review covers. Called by dbo.SP_Bud_AccountPerusal and dbo.SP_Bud_AccountPerusalAcc.';
