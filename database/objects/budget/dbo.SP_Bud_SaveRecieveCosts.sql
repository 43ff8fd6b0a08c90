-- Saves the session's use forecast list (its temporary table Tbl_Bud_TempRecieveCosts) as the rows of one period, station,
-- budget kind and branch: a row without a key becomes a new row, the others change their row; its instalment part the amount less the whole cash percentage (halves to even) of it,
-- computed here. Every row needs its definition, a day of the period, an amount and a rate of at most 100,
-- checked from the first row. Runs with the caller's rights (402 new, 403 change).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveRecieveCosts(p_company integer, p_period integer, p_centre integer, p_kind integer,
                                  p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_row record;
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, NULL, p_arm);
    FOR v_row IN SELECT t.* FROM pg_temp.Tbl_Bud_TempRecieveCosts t WHERE t.Company = p_company ORDER BY t.Row, t.AutoNumber LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineCosts d WHERE d.Company = p_company AND d.RecNo = v_row.RNCosts) THEN
            RAISE EXCEPTION 'مصرف وارد نشده است' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_Calendar c
                        WHERE c.Company = p_company AND c.Id = v_row.RNCalendar AND c.RNPeriod = p_period) THEN
            RAISE EXCEPTION 'تاریخ وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.Tot, 0) <= 0 THEN
            RAISE EXCEPTION 'مبلغ وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.ProfitPrecent, 0) NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION 'نرخ بهره اشتباه است' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    UPDATE dbo.Tbl_Bud_EstimateRecieveCosts s
       SET Row = t.Row, RNCosts = t.RNCosts, RNCalendar = t.RNCalendar, Tot = t.Tot,
           ProfitPrecent = coalesce(t.ProfitPrecent, 0), ProfitPrice = t.Tot - dbo.Fun_Bud_EvenRound(t.ProfitPrecent) * t.Tot / 100,
           RNMoein = nullif(t.RNMoein, 0), RNMoein1 = nullif(t.RNMoein1, 0), RNMoeinProfit = nullif(t.RNMoeinProfit, 0),
           RNMoeinProfit1 = nullif(t.RNMoeinProfit1, 0), Des = t.Des, RNFormal = nullif(t.RNFormal, 0), StateFormal = t.StateFormal
      FROM pg_temp.Tbl_Bud_TempRecieveCosts t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0 AND s.Company = p_company AND s.RecNo = t.RecNo
       AND s.RNPeriod = p_period AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0)
       AND (s.Row, s.RNCosts, s.RNCalendar, s.Tot, s.ProfitPrecent, s.RNMoein, s.RNMoein1, s.RNMoeinProfit, s.RNMoeinProfit1, s.Des,
            s.RNFormal, s.StateFormal)
           IS DISTINCT FROM (t.Row, t.RNCosts, t.RNCalendar, t.Tot, coalesce(t.ProfitPrecent, 0), nullif(t.RNMoein, 0),
                             nullif(t.RNMoein1, 0), nullif(t.RNMoeinProfit, 0), nullif(t.RNMoeinProfit1, 0), t.Des, nullif(t.RNFormal, 0),
                             t.StateFormal);
    IF EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempRecieveCosts t
                WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0
                  AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateRecieveCosts s
                                   WHERE s.Company = p_company AND s.RecNo = t.RecNo AND s.RNPeriod = p_period
                                     AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
                                     AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0))) THEN
        RAISE EXCEPTION 'ردیف پیش بینی مصارف یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO dbo.Tbl_Bud_EstimateRecieveCosts (Company, Row, RNPeriod, RNCostCenter, RNCosts, RNCalendar, Tot, ProfitPrecent, ProfitPrice,
                        RNMoein, RNMoein1, RNMoeinProfit, RNMoeinProfit1, Des, RNFormal, StateFormal, RNArm, BudgetKind)
    SELECT p_company, t.Row, p_period, p_centre, t.RNCosts, t.RNCalendar, t.Tot, coalesce(t.ProfitPrecent, 0), t.Tot - dbo.Fun_Bud_EvenRound(t.ProfitPrecent) * t.Tot / 100,
           nullif(t.RNMoein, 0), nullif(t.RNMoein1, 0), nullif(t.RNMoeinProfit, 0), nullif(t.RNMoeinProfit1, 0), t.Des,
           nullif(t.RNFormal, 0), t.StateFormal, nullif(p_arm, 0), p_kind
      FROM pg_temp.Tbl_Bud_TempRecieveCosts t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) = 0
     ORDER BY t.Row, t.AutoNumber;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveRecieveCosts(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveRecieveCosts IS
    'Saves the session''s use forecast list. Called by TForm_Bud_EstimateCosts.';
