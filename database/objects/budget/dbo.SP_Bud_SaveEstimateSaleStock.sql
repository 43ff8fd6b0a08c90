-- Saves the session's share-sale list (its temporary table Tbl_Bud_TempSaleStock) as the rows of one period,
-- station, budget kind and branch: a row without a key becomes a new row, the others change their row. Every
-- row needs a share of the company, a day of the period, a count and a sale price, checked from the first row
-- with the first one missing refusing the whole save. Runs with the caller's rights (402 new, 403 change).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveEstimateSaleStock(p_company integer, p_period integer, p_centre integer,
                                                           p_kind integer, p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_row record;
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, 1, p_arm);
    FOR v_row IN SELECT t.* FROM pg_temp.Tbl_Bud_TempSaleStock t WHERE t.Company = p_company ORDER BY t.Row, t.AutoNumber
    LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineShareStock s WHERE s.Company = p_company AND s.RecNo = v_row.RNStock)
        THEN
            RAISE EXCEPTION 'نوع سهام وارد نشده است' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_Calendar c
                        WHERE c.Company = p_company AND c.Id = v_row.RNCalendar AND c.RNPeriod = p_period) THEN
            RAISE EXCEPTION 'تاریخ وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.Value, 0) = 0 THEN
            RAISE EXCEPTION 'تعداد وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.FeeSale, 0) = 0 THEN
            RAISE EXCEPTION 'فی فروش وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    UPDATE dbo.Tbl_Bud_EstimateSaleStock s
       SET Row = t.Row, RNStock = t.RNStock, RNCalendar = t.RNCalendar, Value = t.Value, FeeSale = t.FeeSale,
           RNMoein = nullif(t.RNMoein, 0), RNMoein1 = nullif(t.RNMoein1, 0), Des = t.Des, RNFormal = nullif(t.RNFormal, 0),
           StateFormal = t.StateFormal
      FROM pg_temp.Tbl_Bud_TempSaleStock t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0 AND s.Company = p_company AND s.RecNo = t.RecNo
       AND s.RNPeriod = p_period AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
       AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0)
       AND (s.Row, s.RNStock, s.RNCalendar, s.Value, s.FeeSale, s.RNMoein, s.RNMoein1, s.Des, s.RNFormal, s.StateFormal)
           IS DISTINCT FROM (t.Row, t.RNStock, t.RNCalendar, t.Value, t.FeeSale, nullif(t.RNMoein, 0),
                             nullif(t.RNMoein1, 0), t.Des, nullif(t.RNFormal, 0), t.StateFormal);
    IF EXISTS (SELECT 1 FROM pg_temp.Tbl_Bud_TempSaleStock t
                WHERE t.Company = p_company AND coalesce(t.RecNo, 0) <> 0
                  AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateSaleStock s
                                   WHERE s.Company = p_company AND s.RecNo = t.RecNo AND s.RNPeriod = p_period
                                     AND s.RNCostCenter = p_centre AND s.BudgetKind = p_kind
                                     AND coalesce(s.RNArm, 0) = coalesce(p_arm, 0))) THEN
        RAISE EXCEPTION 'ردیف پیش بینی فروش سهام یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO dbo.Tbl_Bud_EstimateSaleStock (Company, Row, RNPeriod, RNCostCenter, RNStock, RNCalendar, Value, FeeSale,
                                               RNMoein, RNMoein1, Des, RNFormal, StateFormal, RNArm, BudgetKind)
    SELECT p_company, t.Row, p_period, p_centre, t.RNStock, t.RNCalendar, t.Value, t.FeeSale, nullif(t.RNMoein, 0),
           nullif(t.RNMoein1, 0), t.Des, nullif(t.RNFormal, 0), t.StateFormal, nullif(p_arm, 0), p_kind
      FROM pg_temp.Tbl_Bud_TempSaleStock t
     WHERE t.Company = p_company AND coalesce(t.RecNo, 0) = 0
     ORDER BY t.Row, t.AutoNumber;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveEstimateSaleStock(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveEstimateSaleStock IS
    'Saves the session''s share-sale forecast list. Called by TForm_Bud_EstimateShareStock.';
