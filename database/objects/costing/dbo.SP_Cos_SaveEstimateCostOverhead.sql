-- Saves the user's working lines of the overhead forecast (window 5) for a period and station: the monthly
-- amount, and the period total when one was entered that the monthly amount times the working months does
-- not give. Only an account whose behaviour at the station and period names an overhead type (kind 2) is
-- taken. Runs with the caller's rights (the table's: new 402, change 403).
-- p_version: the version of the period's forecast ('cos.overheadforecast') the window read with its lines;
-- a forecast changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveEstimateCostOverhead(integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveEstimateCostOverhead(p_company integer, p_user integer, p_period integer,
                                                             p_station integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_months integer;
    v_line record;
    v_total numeric;
    v_count integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station)
       OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.overheadforecast', p_company, ARRAY[p_period::text], p_version);
    SELECT count(DISTINCT c.Month) INTO v_months FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0;
    FOR v_line IN
        SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 5 AND t.RNMoein IS NOT NULL
         ORDER BY t.Row, t.AutoNumber
    LOOP
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                         JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
                        WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNStation = p_station
                          AND b.RNMoein = v_line.RNMoein AND t.Kind = 2) THEN
            RAISE EXCEPTION 'حساب % عامل سربار این ایستگاه نیست', v_line.CodeObject USING ERRCODE = 'check_violation';
        END IF;
        v_total := CASE WHEN v_months > 0 AND v_line.TotalSum IS DISTINCT FROM coalesce(v_line.ScaleCost, 0) * v_months
                        THEN v_line.TotalSum END;
        IF coalesce(v_line.RecNo, 0) = 0 THEN
            INSERT INTO dbo.Tbl_Cos_EstimateCostOverhead (Company, Row, RNPeriod, RNStation, RNGroupFormal, RNMoein,
                                                          CostAmount, TotalAmount, RNArm1, Des)
            SELECT p_company, v_line.Row, p_period, p_station, c.RNGroupFormal, v_line.RNMoein, v_line.ScaleCost,
                   v_total, nullif(v_line.RNArm, 0), v_line.Des
              FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station;
        ELSE
            UPDATE dbo.Tbl_Cos_EstimateCostOverhead o
               SET Row = v_line.Row, RNMoein = v_line.RNMoein, CostAmount = v_line.ScaleCost, TotalAmount = v_total,
                   Des = v_line.Des
             WHERE o.Company = p_company AND o.RecNo = v_line.RecNo AND o.RNPeriod = p_period;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'forecast line % is not found', v_line.RecNo USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveEstimateCostOverhead(integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveEstimateCostOverhead IS
    'Saves the overhead forecast of the user''s working lines. Called by TForm_Cos_EstimatCostOverhead.';
