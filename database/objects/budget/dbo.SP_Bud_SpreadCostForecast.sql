-- Writes again the days of salary lines (p_kind 1, ids of dbo.Tbl_Bud_EstimateSalaryCosts) or overhead rows
-- (p_kind 2, ids of dbo.Tbl_Bud_EstimateCostOverhead) from their saved figures (dbo.Fun_Bud_CostForecastDays);
-- a booked day is never rewritten (dbo.Trg_Bud_ForecastDay refuses). Runs with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SpreadCostForecast(p_company integer, p_kind integer, p_ids integer[])
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind = 1 THEN
        INSERT INTO dbo.Tbl_Bud_EstimateSalaryFee (Company, RefId, RNPeriod, RNStation, RNMoein, RNDebMoein, RNArm1,
                                                   BudgetKind)
        SELECT c.Company, c.Id, o.RNPeriod, o.RNStation, c.RNMoein, c.RNMoein1, o.RNArm1, o.BudgetKind
          FROM dbo.Tbl_Bud_EstimateSalaryCosts c
          JOIN dbo.Tbl_Bud_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId
         WHERE c.Company = p_company AND c.Id = ANY (p_ids)
        ON CONFLICT (RefId) DO UPDATE
           SET RNPeriod = EXCLUDED.RNPeriod, RNStation = EXCLUDED.RNStation, RNMoein = EXCLUDED.RNMoein,
               RNDebMoein = EXCLUDED.RNDebMoein, RNArm1 = EXCLUDED.RNArm1, BudgetKind = EXCLUDED.BudgetKind;
        DELETE FROM dbo.Tbl_Bud_EstimateSalaryFeeDetail d
         USING dbo.Tbl_Bud_EstimateSalaryFee f
         WHERE f.Company = p_company AND f.RefId = ANY (p_ids) AND d.RefRecNo = f.RecNo;
        INSERT INTO dbo.Tbl_Bud_EstimateSalaryFeeDetail (Company, RefRecNo, RNCalendar, CostFee, PortionValue,
                                                         TotalCostFee, FeeSalary)
        SELECT f.Company, f.RecNo, s.RNCalendar,
               CASE WHEN coalesce(o.PeopleCount, 0) > 0 THEN round(s.Amount / o.PeopleCount, 0) ELSE s.Amount END,
               o.PeopleCount, s.Amount, s.Amount
          FROM dbo.Tbl_Bud_EstimateSalaryFee f
          JOIN dbo.Tbl_Bud_EstimateSalaryCosts c ON c.Company = f.Company AND c.Id = f.RefId
          JOIN dbo.Tbl_Bud_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId
         CROSS JOIN LATERAL dbo.Fun_Bud_CostForecastDays(o.Company, o.RNPeriod, c.PeopleAverageCost, NULL) s
         WHERE f.Company = p_company AND f.RefId = ANY (p_ids);
    ELSIF p_kind = 2 THEN
        DELETE FROM dbo.Tbl_Bud_EstimateCostOverheadDetail d
         WHERE d.Company = p_company AND d.RefRecNo = ANY (p_ids);
        INSERT INTO dbo.Tbl_Bud_EstimateCostOverheadDetail (Company, RefRecNo, RNCalendar, Cost, FeeOverHead)
        SELECT o.Company, o.RecNo, s.RNCalendar, s.Amount, s.Amount
          FROM dbo.Tbl_Bud_EstimateCostOverhead o
         CROSS JOIN LATERAL dbo.Fun_Bud_CostForecastDays(o.Company, o.RNPeriod, o.CostAmount, o.TotalAmount) s
         WHERE o.Company = p_company AND o.RecNo = ANY (p_ids);
    ELSE
        RAISE EXCEPTION 'cost forecast kind % is unknown', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SpreadCostForecast(integer, integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SpreadCostForecast IS
    'Writes the days of salary lines or overhead rows. Called by dbo.SP_Bud_SaveEstimateSalaryCosts and dbo.SP_Bud_SaveEstimateCostOverhead.';
