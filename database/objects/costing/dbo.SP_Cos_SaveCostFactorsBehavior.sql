-- Saves the user's working lines of the behaviour window (window 8) for a period and station: a line
-- without a key as a new row of the station, the others as changes. Runs with the caller's rights, so the
-- table's right (7400) holds for every line; the table's checks refuse a mixed line whose parts do not make
-- the whole.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior(p_company integer, p_user integer, p_period integer,
                                                            p_station integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_line record;
    v_count integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station)
       OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'اطلاعات ایستگاه مبدا یا مرکز انتخاب نشده' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN
        SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 8 AND t.RNMoein IS NOT NULL
         ORDER BY t.Row, t.AutoNumber
    LOOP
        IF coalesce(v_line.RecNo, 0) = 0 THEN
            INSERT INTO dbo.Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNGroupFormal, RNMoein,
                                                         RNMoeinType, SharingBasisId, BehaviorIndex, Amount,
                                                         FixPrecent, ValiablePrecent)
            SELECT p_company, p_period, p_station, c.RNGroupFormal, v_line.RNMoein, v_line.RNMoeinType,
                   v_line.RNPortion, v_line.TimeWage::smallint, v_line.TotalSum, v_line.OverHeadTime,
                   v_line.OverHeadTime1
              FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station;
        ELSE
            UPDATE dbo.Tbl_Cos_CostFactorsBehavior b
               SET RNMoein = CASE WHEN b.RNMoein IS NULL THEN NULL ELSE v_line.RNMoein END,
                   RNMoeinType = v_line.RNMoeinType, SharingBasisId = v_line.RNPortion,
                   BehaviorIndex = v_line.TimeWage::smallint, Amount = v_line.TotalSum,
                   FixPrecent = v_line.OverHeadTime, ValiablePrecent = v_line.OverHeadTime1
             WHERE b.Company = p_company AND b.Id = v_line.RecNo AND b.RNPeriod = p_period;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'behaviour row % is not found', v_line.RecNo USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior IS
    'Saves the behaviour rows of the user''s working lines. Called by TForm_Cos_DefineMoeinCostcenterAction.';
