-- Keeps the overhead absorption rates of the stations of the user's working lines (window p_window) for a
-- period, standard or actual: per line with a driver, the station's row of the period with that driver
-- and the mode's three rates as dbo.Fun_Cos_AbsorptionRates computes them now; the other mode's rates
-- stay. Only the driver is the user's: the rates are the server's. Rights 7428 (standard), 7430
-- (actual). Refusals: another company or user, no right, no line with a driver, a driver whose value for
-- its station is 0. p_version: the version of the period's rates ('cos.absorption') the window read with its
-- lines; rates changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(integer, integer, integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(p_company integer, p_user integer,
                                                                          p_window integer, p_period integer,
                                                                          p_actual boolean,
                                                                          p_version bigint DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_zero text;
    v_rows integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual THEN 7430 ELSE 7428 END);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period) THEN
        RAISE EXCEPTION 'دوره استاندارد انتخاب نشد ه' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('cos.absorption', p_company, ARRAY[p_period::text], p_version);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window
                      AND coalesce(t.RNPortion, 0) <> 0 AND t.RNStation IS NOT NULL) THEN
        RAISE EXCEPTION 'نام محرک بها را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    SELECT string_agg(DISTINCT c.NameCostCenter, '، ') INTO v_zero
      FROM dbo.Tbl_Cos_TempOperation t
      JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = t.Company AND c.RecNo = t.RNStation
      CROSS JOIN LATERAL dbo.Fun_Cos_AbsorptionRates(p_company, p_period, t.RNStation, t.RNPortion, p_actual) r
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window AND coalesce(t.RNPortion, 0) <> 0
       AND coalesce(r.portion_value, 0) = 0;
    IF v_zero IS NOT NULL THEN
        RAISE EXCEPTION 'مقدار محرک بها برای ایستگاه % صفر است', v_zero USING ERRCODE = 'check_violation';
    END IF;

    INSERT INTO dbo.Tbl_Cos_OverheadAbsorptionRateOfStation AS a
           (Company, RNPeriod, RNStation, RNPortion, OverheadAbsorptionRate, OverheadAbsorptionFixRate,
            OverheadAbsorptionVariableRate, ActualOverheadAbsorptionRate, ActualOverheadAbsorptionFixRate,
            ActualOverheadAbsorptionVariableRate)
    SELECT DISTINCT ON (t.RNStation) p_company, p_period, t.RNStation, t.RNPortion,
           CASE WHEN p_actual THEN NULL ELSE r.rate END, CASE WHEN p_actual THEN NULL ELSE r.fix_rate END,
           CASE WHEN p_actual THEN NULL ELSE r.variable_rate END, CASE WHEN p_actual THEN r.rate END,
           CASE WHEN p_actual THEN r.fix_rate END, CASE WHEN p_actual THEN r.variable_rate END
      FROM dbo.Tbl_Cos_TempOperation t
      JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = t.Company AND c.RecNo = t.RNStation
      CROSS JOIN LATERAL dbo.Fun_Cos_AbsorptionRates(p_company, p_period, t.RNStation, t.RNPortion, p_actual) r
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = p_window AND coalesce(t.RNPortion, 0) <> 0
     ORDER BY t.RNStation, t.Row
    ON CONFLICT (Company, RNPeriod, RNStation) DO UPDATE
       SET RNPortion = EXCLUDED.RNPortion,
           OverheadAbsorptionRate = CASE WHEN p_actual THEN a.OverheadAbsorptionRate
                                         ELSE EXCLUDED.OverheadAbsorptionRate END,
           OverheadAbsorptionFixRate = CASE WHEN p_actual THEN a.OverheadAbsorptionFixRate
                                            ELSE EXCLUDED.OverheadAbsorptionFixRate END,
           OverheadAbsorptionVariableRate = CASE WHEN p_actual THEN a.OverheadAbsorptionVariableRate
                                                 ELSE EXCLUDED.OverheadAbsorptionVariableRate END,
           ActualOverheadAbsorptionRate = CASE WHEN p_actual THEN EXCLUDED.ActualOverheadAbsorptionRate
                                               ELSE a.ActualOverheadAbsorptionRate END,
           ActualOverheadAbsorptionFixRate = CASE WHEN p_actual THEN EXCLUDED.ActualOverheadAbsorptionFixRate
                                                  ELSE a.ActualOverheadAbsorptionFixRate END,
           ActualOverheadAbsorptionVariableRate = CASE WHEN p_actual THEN EXCLUDED.ActualOverheadAbsorptionVariableRate
                                                       ELSE a.ActualOverheadAbsorptionVariableRate END;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(integer, integer, integer, integer, boolean,
                                                                     bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(integer, integer, integer, integer, boolean,
                                                                        bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation IS
    'Keeps the stations'' overhead absorption rates of a period from the user''s chosen drivers (rights 7428, 7430). Called by TForm_Cos_OverheadAbsorptionRateOfProductionUnit.';
