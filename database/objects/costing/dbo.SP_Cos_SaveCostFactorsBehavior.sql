-- Saves the user's working lines of a behaviour window for a period and station: a line without a key as a
-- new row of the station, the others as changes. p_budget: the budget's window (its lines window 24, a
-- budget station and budget accounts, the budget window's right 7043 asked); otherwise costing's (window 8,
-- an accounting station and accounts). Runs with the caller's rights, so the table's right (7400) holds for
-- every line; the table's checks refuse a mixed line whose parts do not make the whole.
-- p_version: the version of the period's behaviour rows ('cos.behaviour') the window read with its lines;
-- rows changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveCostFactorsBehavior(integer, integer, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveCostFactorsBehavior(integer, integer, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior(p_company integer, p_user integer, p_period integer,
                                                            p_station integer, p_budget boolean DEFAULT false,
                                                            p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_window integer := CASE WHEN p_budget THEN 24 ELSE 8 END;
    v_group integer;
    v_line record;
    v_count integer := 0;
BEGIN
    IF p_budget THEN
        PERFORM dbo.Fun_Cos_RequireRight(p_company, 7043);
        SELECT c.RNGroupFormal INTO v_group
          FROM dbo.Tbl_Bud_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station;
    ELSE
        SELECT c.RNGroupFormal INTO v_group
          FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station;
    END IF;
    IF NOT FOUND
       OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'اطلاعات ایستگاه مبدا یا مرکز انتخاب نشده' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.behaviour', p_company, ARRAY[p_period::text], p_version);
    FOR v_line IN
        SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = v_window AND t.RNMoein IS NOT NULL
         ORDER BY t.Row, t.AutoNumber
    LOOP
        -- A budget account shown only because the station's forecast names it keeps nothing until given a part.
        CONTINUE WHEN p_budget AND coalesce(v_line.RecNo, 0) = 0 AND v_line.TimeWage IS NULL
                      AND v_line.RNMoeinType IS NULL AND v_line.RNPortion IS NULL;
        IF p_budget AND coalesce(v_line.RecNo, 0) = 0
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineMoein m
                            WHERE m.Company = p_company AND m.RecNo = v_line.RNMoein AND m.Active = 1) THEN
            RAISE EXCEPTION 'حساب معین ردیف % فعال نیست', v_line.Row USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_line.RecNo, 0) = 0 THEN
            INSERT INTO dbo.Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNStation1, RNGroupFormal,
                                                         RNMoein, RNMoein1, RNMoeinType, SharingBasisId,
                                                         BehaviorIndex, Amount, FixPrecent, ValiablePrecent)
            VALUES (p_company, p_period, CASE WHEN p_budget THEN NULL ELSE p_station END,
                    CASE WHEN p_budget THEN p_station END, v_group,
                    CASE WHEN p_budget THEN NULL ELSE v_line.RNMoein END, CASE WHEN p_budget THEN v_line.RNMoein END,
                    v_line.RNMoeinType, v_line.RNPortion, v_line.TimeWage::smallint, v_line.TotalSum,
                    v_line.OverHeadTime, v_line.OverHeadTime1);
        ELSE
            -- Only a row of the window's own kind, of the period, at the station or at every station.
            UPDATE dbo.Tbl_Cos_CostFactorsBehavior b
               SET RNMoein = CASE WHEN p_budget THEN NULL ELSE v_line.RNMoein END,
                   RNMoein1 = CASE WHEN p_budget THEN v_line.RNMoein END,
                   RNMoeinType = v_line.RNMoeinType, SharingBasisId = v_line.RNPortion,
                   BehaviorIndex = v_line.TimeWage::smallint, Amount = v_line.TotalSum,
                   FixPrecent = v_line.OverHeadTime, ValiablePrecent = v_line.OverHeadTime1
             WHERE b.Company = p_company AND b.Id = v_line.RecNo AND b.RNPeriod = p_period
               AND CASE WHEN p_budget THEN b.RNMoein IS NULL AND coalesce(b.RNStation1, p_station) = p_station
                        ELSE b.RNMoein IS NOT NULL END;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'behaviour row % is not found', v_line.RecNo USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior(integer, integer, integer, integer, boolean, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostFactorsBehavior IS
    'Saves the behaviour rows of the user''s working lines, costing''s or the budget''s. Called by TForm_Cos_DefineMoeinCostcenterAction and TForm_Bud_DefineMoeinCostcenterAction.';
