-- Saves the session's production forecast list (its temporary table Tbl_Bud_TempProObject) as the rows of one
-- period, cost centre, budget kind and branch, with a day row for each working day; a production total typed
-- in the list that differs from its days is spread over the working days to two decimals, the last day taking
-- the rest, so the days keep the total. Then the days' stock is recomputed. Runs with the caller's rights.
-- p_version: the version of the period's forecasts of this kind ('bud.productionforecast') the window read with its
-- list; a forecast changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveProObject(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveProObject(p_company integer, p_period integer, p_arm integer,
                                                   p_centre integer, p_kind integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, 0, p_arm);
    PERFORM Main.SP_CheckRecordVersion('bud.productionforecast', p_company, ARRAY[p_period::text], p_version);
    PERFORM dbo.SP_Bud_RequireForecastItems('Pro', p_company);
    UPDATE dbo.Tbl_Bud_ProObject s
       SET Row = t.Row, RNObject = t.RNObject, MethodsCode = coalesce(nullif(t.MethodsCode, 0),
                                                                      dbo.Fun_Bud_ItemMethod(p_company, t.RNObject)),
           RNScruple = t.RNScruple, RNFormal = nullif(t.RNFormal, 0), StateFormal = t.StateFormal, Des = t.Des,
           PeriodStart = t.SumPeriodStart
      FROM pg_temp.Tbl_Bud_TempProObject t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0 AND s.Company = p_company AND s.RecNo = t.RecNo
       AND s.RefMaster = p_period AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM dbo.SP_Bud_ForecastListKeys('Pro', p_company, v_count);
    INSERT INTO dbo.Tbl_Bud_ProObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, RNObject,
                                       MethodsCode, RNScruple, RNFormal, StateFormal, Des, PeriodStart)
    SELECT t.RecNo, p_company, t.Row, p_period, p_centre, p_kind, nullif(p_arm, 0), t.RNObject,
           coalesce(nullif(t.MethodsCode, 0), dbo.Fun_Bud_ItemMethod(p_company, t.RNObject)), t.RNScruple,
           nullif(t.RNFormal, 0), t.StateFormal, t.Des, t.SumPeriodStart
      FROM pg_temp.Tbl_Bud_TempProObject t
     WHERE t.Company = p_company
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_ProObject s WHERE s.Company = p_company AND s.RecNo = t.RecNo)
     ORDER BY t.Row, t.AutoNumber;

    PERFORM dbo.SP_Bud_ForecastWorkingDays('Pro', p_company, p_period, p_centre, p_kind, p_arm);
    PERFORM dbo.SP_Bud_SpreadForecastTotals('Pro', p_company);
    PERFORM dbo.SP_Bud_ProObjectStock(p_company, p_period);
    RETURN (SELECT count(*) FROM pg_temp.Tbl_Bud_TempProObject t WHERE t.Company = p_company);
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveProObject(integer, integer, integer, integer, integer, bigint) TO
    tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveProObject IS
    'Saves the session''s production forecast list with its working days and stock. Called by TForm_Bud_ProObject.';
