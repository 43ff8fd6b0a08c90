-- Saves the user's costing working lines of window 7 as the overhead forecast of one period, station, budget
-- kind and branch: a line with RecNo 0 as a new row, the others over their saved row (of the same selection,
-- the station's or every station's); ScaleCost is the monthly amount, and a period total that the monthly
-- amount times the working months does not give is kept as typed (its months its shares). Every line needs
-- an active budget account and an amount other than 0, an account once (checked from the first). Saved rows
-- go only by a delete. The days of the rows that changed are written again (dbo.SP_Bud_SpreadCostForecast).
-- Runs with the caller's rights (402 new, 403 change); booked rows stay (dbo.Trg_Bud_CostForecastBooked).
-- p_version: the version of the period's forecast ('bud.overheadforecast') the window read with its lines;
-- a forecast changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveEstimateCostOverhead(integer, integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveEstimateCostOverhead(p_company integer, p_user integer, p_period integer,
                                                               p_station integer, p_kind integer, p_arm integer,
                                                               p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_line record;
    v_months integer;
    v_changed integer[];
    v_added integer[];
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_user);
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_station, NULL, p_arm);
    IF p_kind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'budget kind % is unknown', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('bud.overheadforecast', p_company, ARRAY[p_period::text], p_version);
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    CREATE TEMP TABLE tmp_bud_overhead ON COMMIT DROP AS
    SELECT t.AutoNumber, coalesce(t.RecNo, 0) AS RecNo, t.Row, t.RNMoein, nullif(t.RNMoein1, 0) AS RNMoein1,
           t.ScaleCost, t.RNGroupFormal, t.Des,
           CASE WHEN v_months > 0 AND t.TotalSum IS DISTINCT FROM coalesce(t.ScaleCost, 0) * v_months
                THEN t.TotalSum END AS TotalAmount
      FROM dbo.Tbl_Cos_TempOperation t
     WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = 7;
    FOR v_line IN SELECT o.* FROM tmp_bud_overhead o ORDER BY o.Row, o.AutoNumber LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineMoein m
                        WHERE m.Company = p_company AND m.RecNo = v_line.RNMoein AND m.Active = 1) THEN
            RAISE EXCEPTION 'لطفا معین را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_line.ScaleCost, 0) = 0 AND coalesce(v_line.TotalAmount, 0) = 0 THEN
            RAISE EXCEPTION 'لطفا مبلغ هزینه را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF (SELECT count(*) FROM tmp_bud_overhead o WHERE o.RNMoein = v_line.RNMoein) > 1 THEN
            RAISE EXCEPTION 'معین % بیش از یک بار وارد شده است',
                (SELECT m.CodeMoein FROM dbo.Tbl_Bud_DefineMoein m WHERE m.Company = p_company AND m.RecNo = v_line.RNMoein)
                USING ERRCODE = 'unique_violation';
        END IF;
    END LOOP;
    -- A typed total alone gives the first month's share as the monthly amount.
    UPDATE tmp_bud_overhead o SET ScaleCost = (dbo.Fun_Cos_Spread(o.TotalAmount, v_months, 0))[1]
     WHERE coalesce(o.ScaleCost, 0) = 0 AND o.TotalAmount IS NOT NULL;
    IF EXISTS (SELECT 1 FROM tmp_bud_overhead o
                WHERE o.RecNo <> 0
                  AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_EstimateCostOverhead s
                                   WHERE s.Company = p_company AND s.RecNo = o.RecNo AND s.RNPeriod = p_period
                                     AND (s.RNStation IS NULL OR s.RNStation = p_station) AND s.BudgetKind = p_kind
                                     AND coalesce(s.RNArm1, 0) = coalesce(p_arm, 0))) THEN
        RAISE EXCEPTION 'ردیف پیش بینی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    WITH changed AS (
        UPDATE dbo.Tbl_Bud_EstimateCostOverhead s
           SET Row = o.Row, RNMoein = o.RNMoein, RNMoein1 = o.RNMoein1, CostAmount = o.ScaleCost,
               TotalAmount = o.TotalAmount, Des = o.Des
          FROM tmp_bud_overhead o
         WHERE o.RecNo <> 0 AND s.Company = p_company AND s.RecNo = o.RecNo
           AND (s.Row, s.RNMoein, s.RNMoein1, s.CostAmount, s.TotalAmount, s.Des)
               IS DISTINCT FROM (o.Row, o.RNMoein, o.RNMoein1, o.ScaleCost, o.TotalAmount, o.Des)
        RETURNING s.RecNo)
    SELECT coalesce(array_agg(changed.RecNo), '{}') INTO v_changed FROM changed;
    WITH added AS (
        INSERT INTO dbo.Tbl_Bud_EstimateCostOverhead (Company, Row, RNStation, RNGroupFormal, RNPeriod, RNMoein,
                                                      RNMoein1, CostAmount, TotalAmount, RNArm1, BudgetKind, Des)
        SELECT p_company, o.Row, p_station, c.RNGroupFormal, p_period, o.RNMoein, o.RNMoein1, o.ScaleCost,
               o.TotalAmount, nullif(p_arm, 0), p_kind, o.Des
          FROM tmp_bud_overhead o
          JOIN dbo.Tbl_Bud_DefineCostCenter c ON c.Company = p_company AND c.RecNo = p_station
         WHERE o.RecNo = 0
         ORDER BY o.Row, o.AutoNumber
        RETURNING RecNo)
    SELECT coalesce(array_agg(added.RecNo), '{}') INTO v_added FROM added;
    DROP TABLE tmp_bud_overhead;
    IF cardinality(v_changed || v_added) > 0 THEN
        PERFORM dbo.SP_Bud_SpreadCostForecast(p_company, 2, v_changed || v_added);
    END IF;
    RETURN cardinality(v_changed || v_added);
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveEstimateCostOverhead(integer, integer, integer, integer, integer, integer,
                                                             bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveEstimateCostOverhead IS
    'Saves the user''s overhead forecast lines and writes the days of the rows that changed. Called by TForm_Bud_EstimatCostOverhead.';
