-- Saves the user's working lines of the driver-values window (window 12) into Tbl_Cos_ValuePortion: a line
-- without a key as a new value, the others as changes, the value into the actual or the standard column.
-- Runs with the caller's rights: the table's own rights (new 7170, change 7171) hold for every line. A line
-- without a station or a driver, a station that is no cost centre of the company, or a second line of one
-- station, driver and activity is refused with the whole save. p_version: the version of the period's driver
-- values ('cos.drivervalues') the window read with its lines; values changed since are refused (SQLSTATE
-- TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveValuePortion(integer, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveValuePortion(p_company integer, p_user integer, p_period integer,
                                                      p_actual boolean, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_line record;
    v_count integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره استاندارد انتخاب نشد ه' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.drivervalues', p_company, ARRAY[p_period::text], p_version);
    FOR v_line IN
        SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 12
         ORDER BY t.Row, t.AutoNumber
    LOOP
        IF v_line.RNStation IS NULL OR NOT EXISTS (
                SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c
                 WHERE c.Company = p_company AND c.RecNo = v_line.RNStation) THEN
            RAISE EXCEPTION 'لطفا ایستگاه را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_line.RNPortion IS NULL OR NOT EXISTS (
                SELECT 1 FROM dbo.Tbl_Cos_DefinePortion d WHERE d.Company = p_company AND d.Id = v_line.RNPortion)
        THEN
            RAISE EXCEPTION 'لطفا نام محرک بها را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_line.RecNo, 0) = 0 THEN
            IF EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ValuePortion v
                        WHERE v.Company = p_company AND v.RNPeriod = p_period AND v.RNStation = v_line.RNStation
                          AND v.RNPortion = v_line.RNPortion
                          AND coalesce(v.RNProject, 0) = coalesce(v_line.RNObject, v_line.RNMoein, 0)) THEN
                RAISE EXCEPTION 'محرک انتخابی قبلا در این ایستگاه مقدار دهی شده است!'
                    USING ERRCODE = 'unique_violation';
            END IF;
            INSERT INTO dbo.Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNGroupFormal, RNProject,
                                                  RNGroupProjectFormal, RNPortion, RNScruple, ScrupleIndex, Value,
                                                  ActualValue)
            VALUES (p_company, p_period, v_line.RNStation, v_line.RNGroupFormal,
                    nullif(coalesce(v_line.RNObject, v_line.RNMoein, 0), 0), v_line.RNProduct, v_line.RNPortion,
                    CASE WHEN v_line.Ratio = 2 THEN v_line.RNMoein END, v_line.Ratio::smallint,
                    CASE WHEN p_actual THEN NULL ELSE v_line.TotalSum END,
                    CASE WHEN p_actual THEN v_line.TotalSum END);
        ELSE
            UPDATE dbo.Tbl_Cos_ValuePortion v
               SET RNStation = v_line.RNStation, RNGroupFormal = v_line.RNGroupFormal, RNPortion = v_line.RNPortion,
                   ScrupleIndex = v_line.Ratio::smallint,
                   Value = CASE WHEN p_actual THEN v.Value ELSE v_line.TotalSum END,
                   ActualValue = CASE WHEN p_actual THEN v_line.TotalSum ELSE v.ActualValue END
             WHERE v.Company = p_company AND v.RecNo = v_line.RecNo AND v.RNPeriod = p_period;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'value line % is not found', v_line.RecNo USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveValuePortion(integer, integer, integer, boolean, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveValuePortion IS
    'Saves the driver values of the user''s working lines. Called by TForm_Cos_ValuePortion.';
