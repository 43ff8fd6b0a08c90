-- Saves the session's purchase forecast list (its temporary table Tbl_Bud_TempBuyObject) as the rows of one
-- period, centre, budget kind and branch, with a day row for each working day; a purchase quantity typed in
-- the list that differs from its days is spread over the working days to two decimals, the last day taking
-- the rest (refused while a day is booked or paid). Runs with the caller's rights.
-- p_version: the version of the period's forecasts of this kind ('bud.purchaseforecast') the window read with its
-- list; a forecast changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveBuyObject(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveBuyObject(p_company integer, p_period integer, p_centre integer,
                                                   p_kind integer, p_arm integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, NULL, p_arm);
    PERFORM Main.SP_CheckRecordVersion('bud.purchaseforecast', p_company, ARRAY[p_period::text], p_version);
    PERFORM dbo.SP_Bud_RequireForecastItems('Buy', p_company);
    UPDATE dbo.Tbl_Bud_BuyObject s
       SET Row = t.Row, RNObject = t.RNObject, RNScruple = t.RNScruple, RNFormal = nullif(t.RNFormal, 0),
           StateFormal = t.StateFormal, Des = t.Des, PeriodStart = t.PeriodStart
      FROM pg_temp.Tbl_Bud_TempBuyObject t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0 AND s.Company = p_company AND s.RecNo = t.RecNo
       AND s.RefMaster = p_period AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM dbo.SP_Bud_ForecastListKeys('Buy', p_company, v_count);
    INSERT INTO dbo.Tbl_Bud_BuyObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind, RNArm, RNObject,
                                       RNScruple, RNFormal, StateFormal, Des, PeriodStart)
    SELECT t.RecNo, p_company, t.Row, p_period, p_centre, p_kind, nullif(p_arm, 0), t.RNObject, t.RNScruple,
           nullif(t.RNFormal, 0), t.StateFormal, t.Des, t.PeriodStart
      FROM pg_temp.Tbl_Bud_TempBuyObject t
     WHERE t.Company = p_company
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_BuyObject s WHERE s.Company = p_company AND s.RecNo = t.RecNo)
     ORDER BY t.Row, t.AutoNumber;

    PERFORM dbo.SP_Bud_ForecastWorkingDays('Buy', p_company, p_period, p_centre, p_kind, p_arm);
    IF EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempBuyObject t
                 JOIN dbo.Tbl_Bud_BuyObjectDetail d ON d.Company = p_company AND d.RNBuyObject = t.RecNo
                WHERE t.Company = p_company AND t.SumQtyBuy IS NOT NULL
                  AND t.SumQtyBuy IS DISTINCT FROM (SELECT coalesce(sum(d3.QtyBuy), 0) FROM dbo.Tbl_Bud_BuyObjectDetail d3
                                                     WHERE d3.Company = p_company AND d3.RNBuyObject = t.RecNo)
                  AND (d.AdvertNo IS NOT NULL OR d.Pay IS NOT NULL)) THEN
        RAISE EXCEPTION 'مقدار خرید روزهای پرداخت شده یا صادر شده تغییر نمی کند' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.SP_Bud_SpreadForecastTotals('Buy', p_company);
    RETURN (SELECT count(*) FROM pg_temp.Tbl_Bud_TempBuyObject t WHERE t.Company = p_company);
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveBuyObject(integer, integer, integer, integer, integer, bigint) TO
    tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveBuyObject IS
    'Saves the session''s purchase forecast list with its working days. Called by TForm_Bud_BuyObject.';
