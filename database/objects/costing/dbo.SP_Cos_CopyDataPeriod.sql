-- Copies a station's products or services (p_stat) of an earlier period into the open one: each item and
-- making method the open period does not list yet, with its forecast quantity and times, its standard
-- figures computed again from the open period's rates; actual figures stay behind. Runs with the caller's
-- rights (making a line is the table's right 7176). Returns the number of lines copied.
DROP FUNCTION IF EXISTS dbo.SP_Cos_CopyDataPeriod(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_CopyDataPeriod(p_company integer, p_period integer, p_from_period integer,
                                                    p_station integer, p_stat integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_line record;
    v_std record;
    v_row integer;
    v_count integer := 0;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF p_from_period = p_period OR NOT EXISTS (
        SELECT 1 FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_from_period AND s.RNStation = p_station AND s.Stat = p_stat)
    THEN
        RAISE EXCEPTION 'داده ای برای دوره وایستگاه انتخابی وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT coalesce(max(s.Row), 0) INTO v_row FROM dbo.Tbl_Cos_DefineObjectStation s
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station AND s.Stat = 1;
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
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_CopyDataPeriod(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_CopyDataPeriod IS
    'Copies a station''s products or services of an earlier period into the open one. Called by TForm_Cos_ProductInStation.';
