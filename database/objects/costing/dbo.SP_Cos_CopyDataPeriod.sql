-- Copies a station's rows of an earlier period into the open one, by kind: 2 the overhead forecasts (each
-- account the open period does not forecast yet at the station, with its monthly amount; its total follows
-- the open period's months; a forecast of a branch the user may not see stays behind), 4 the station's
-- products (p_stat 1) or services (2) with their making methods the open period does not list yet, their
-- forecast quantity and times, their standard figures computed again from the open period's rates, numbered
-- after the open period's own lines of that kind; actual figures stay behind. Runs with the caller's rights
-- (the tables' insert rights: 402 forecasts, 7176 station lines). Refused: nothing to copy
-- "داده ای برای ثبت وجود ندارد" (overheads) or "داده ای برای دوره وایستگاه انتخابی وجود ندارد" (station
-- lines), the open period itself as the source included. Returns the number of rows copied.
DROP FUNCTION IF EXISTS dbo.SP_Cos_CopyDataPeriod(integer, integer, integer, integer, integer);
DROP FUNCTION IF EXISTS dbo.SP_Cos_CopyDataPeriod(integer, integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_CopyDataPeriod(p_company integer, p_period integer, p_from_period integer,
                                                    p_station integer, p_kind integer, p_stat integer DEFAULT 0)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_line record;
    v_std record;
    v_row integer;
    v_count integer := 0;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF p_kind = 2 THEN
        INSERT INTO dbo.Tbl_Cos_EstimateCostOverhead (Company, Row, RNPeriod, RNStation, RNGroupFormal, RNMoein,
                                                      CostAmount, RNArm1, Des)
        SELECT o.Company,
               (SELECT coalesce(max(t.Row), 0) FROM dbo.Tbl_Cos_EstimateCostOverhead t
                 WHERE t.Company = p_company AND t.RNPeriod = p_period AND t.RNStation = p_station)
                   + row_number() OVER (ORDER BY o.Row, o.RecNo), p_period, o.RNStation, o.RNGroupFormal, o.RNMoein, o.CostAmount, o.RNArm1, o.Des
          FROM dbo.Tbl_Cos_EstimateCostOverhead o
         WHERE o.Company = p_company AND o.RNPeriod = p_from_period AND o.RNStation = p_station
           AND p_from_period <> p_period AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_EstimateCostOverhead t
                            WHERE t.Company = o.Company AND t.RNPeriod = p_period AND t.RNStation = o.RNStation
                              AND t.RNMoein = o.RNMoein);
        GET DIAGNOSTICS v_count = ROW_COUNT;
        IF v_count = 0 THEN
            RAISE EXCEPTION 'داده ای برای ثبت وجود ندارد' USING ERRCODE = 'no_data_found';
        END IF;
        RETURN v_count;
    END IF;
    IF p_kind IS DISTINCT FROM 4 THEN
        RAISE EXCEPTION 'copy kind % is not known', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_from_period = p_period OR NOT EXISTS (
        SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_from_period AND s.RNStation = p_station AND s.Stat = p_stat)
    THEN
        RAISE EXCEPTION 'داده ای برای دوره وایستگاه انتخابی وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT coalesce(max(s.Row), 0) INTO v_row FROM dbo.Tbl_Cos_DefineObjectStation s
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station AND s.Stat = p_stat;
    FOR v_line IN
        SELECT s.* FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_from_period AND s.RNStation = p_station AND s.Stat = p_stat
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation t
                            WHERE t.Company = s.Company AND t.RNPeriod = p_period AND t.RNStation = s.RNStation
                              AND t.Stat = s.Stat AND t.RNProduct = s.RNProduct AND t.MethodCode = s.MethodCode)
         ORDER BY s.Row, s.RecNo
    LOOP
        v_std := dbo.Fun_Cos_ProductStandard(p_company, p_period, v_line.RNProduct, v_line.Stat, v_line.MethodCode);
        v_row := v_row + 1;
        INSERT INTO dbo.Tbl_Cos_DefineObjectStation (
            RecNo, Company, RNPeriod, RNStation, RNGroupFormal, Stat, RNProduct, MethodCode, Row, ScrupleIndex,
            PreductionPor, TimeWage, OverHeadTime, TotalStandardTimeOfProduction, StandardCostofProduction,
            TotalStandardCostofProduction, AmountNeeded)
        VALUES (Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Cos_DefineObjectStation', 1), p_company, p_period,
                p_station, v_line.RNGroupFormal, v_line.Stat, v_line.RNProduct, v_line.MethodCode, v_row,
                v_line.ScrupleIndex, v_line.PreductionPor, v_line.TimeWage, v_line.OverHeadTime,
                coalesce(v_line.PreductionPor, 0) * v_std.time_wage, v_std.material_cost,
                coalesce(v_line.PreductionPor, 0) * v_std.material_cost,
                coalesce(v_line.PreductionPor, 0) * v_std.material_need);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_CopyDataPeriod(integer, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_CopyDataPeriod IS
    'Copies a station''s overhead forecasts or its products or services of an earlier period into the open one. Called by TForm_Cos_EstimatCostOverhead and TForm_Cos_ProductInStation.';
