-- Writes the user's working lines of a station's products or services (window 2) as the station's rows of
-- the period: rows gone from the lines are deleted (never one that holds actual figures), new lines become
-- rows, the others are changed. The standard mode checks the station's capacity and computes each row's
-- standard time, material cost and need from its product tree (dbo.Fun_Cos_ProductStandard), and keeps a
-- unit's labour and machine time as the tree root's whole time where the root has one; the actual
-- mode keeps the lines' actual figures. Runs with the caller's rights (the table's: 7176 new, 7177
-- change, 7178 delete). p_version: the version of the station's rows ('cos.stationproducts') the window read
-- with its lines; rows changed since are refused (SQLSTATE TV001). Returns 1.
DROP FUNCTION IF EXISTS dbo.Sp_SaveDefineObjectStation(integer, integer, integer, integer, integer, integer,
                                                       integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Sp_SaveDefineObjectStation(p_company integer, p_user integer, p_station integer,
                                                          p_group integer, p_period integer, p_stat integer,
                                                          p_fetch_data integer, p_actual boolean,
                                                          p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
    v_line record;
    v_std record;
    v_row integer;
    v_labour numeric;
    v_machine numeric;
    v_labour_needed numeric;
    v_machine_needed numeric;
BEGIN
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    PERFORM Main.SP_CheckRecordVersion('cos.stationproducts', p_company, ARRAY[p_station::text], p_version);
    CREATE TEMP TABLE Tmp_Cos_Lines ON COMMIT DROP AS
    SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 2 AND t.RNProduct IS NOT NULL;

    DELETE FROM dbo.Tbl_Cos_DefineObjectStation s
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
       AND s.RNGroupFormal = coalesce(p_group, 0) AND s.Stat = p_stat
       AND coalesce(s.ActualProduction, 0) = 0 AND coalesce(s.ActualCostofProduction, 0) = 0
       AND s.RecNo NOT IN (SELECT coalesce(l.RecNo, 0) FROM Tmp_Cos_Lines l);

    IF NOT p_actual THEN
        IF EXISTS (SELECT 1 FROM Tmp_Cos_Lines l WHERE l.TimeWage = 0 AND l.OverHeadTime = 0) THEN
            RAISE EXCEPTION 'زمان ماشین یا نیروی انسانی برای این محصول در فرمول ساخت مشخص نشده'
                USING ERRCODE = 'check_violation';
        END IF;
        -- The capacities are kept in minutes, a unit's times in hours.
        SELECT coalesce(sum(CASE WHEN coalesce(s.ActivityBasisIndex, 0) = 0 THEN coalesce(s.WagesCapcity, 0) END), 0) / 60.0,
               coalesce(sum(CASE WHEN s.ActivityBasisIndex = 1 THEN coalesce(s.OverLoadCapcity, 0) END), 0) / 60.0
          INTO v_labour, v_machine FROM Tbl_Main_StationSpecifications s
         WHERE s.Company = p_company AND s.RNStation = p_station AND s.RNPeriod = p_period;
        SELECT coalesce(sum((l.f).time_wage * l.quantity), 0), coalesce(sum((l.f).time_machine * l.quantity), 0)
          INTO v_labour_needed, v_machine_needed
          FROM (SELECT dbo.Fun_Cos_ProductStandard(p_company, p_period, t.RNProduct, p_stat,
                                                   nullif(t.MethodsCode, '')::integer) AS f,
                       coalesce(t.PreductionPro, 0) AS quantity
                  FROM Tmp_Cos_Lines t) l;
        IF v_labour < v_labour_needed THEN
            RAISE EXCEPTION 'کل زمان نیروی انسانی استاندارد محصولات از ظرفیت ایستگاه بیشتر شده'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_machine < v_machine_needed THEN
            RAISE EXCEPTION 'کل زمان ماشین استاندارد محصولات از ظرفیت ایستگاه بیشتر شده'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    FOR v_line IN SELECT * FROM Tmp_Cos_Lines ORDER BY Row, AutoNumber LOOP
        v_std := dbo.Fun_Cos_ProductStandard(p_company, p_period, v_line.RNProduct, p_stat,
                                             nullif(v_line.MethodsCode, '')::integer);
        IF coalesce(v_line.RecNo, 0) = 0 THEN
            -- One statement makes the row whole, so that making one asks only the right to make it.
            -- Services are numbered after the station's products.
            SELECT coalesce(max(s.Row), 0) + 1 INTO v_row FROM dbo.Tbl_Cos_DefineObjectStation s
             WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station AND s.Stat = 1;
            INSERT INTO dbo.Tbl_Cos_DefineObjectStation (
                RecNo, Company, RNPeriod, RNStation, RNGroupFormal, Stat, RNProduct, MethodCode, Row, ScrupleIndex,
                FetchData, PreductionPor, TimeWage, OverHeadTime, TotalStandardTimeOfProduction,
                StandardCostofProduction, TotalStandardCostofProduction, AmountNeeded, TotalActualTimeOfProduction,
                ActualCostofProduction, TotalActualCostofProduction, ActualCostofService, TotalActualCostofService,
                ActualProduction, ActualProductionOwner)
            SELECT Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Cos_DefineObjectStation', 1), p_company, p_period,
                   p_station, coalesce(p_group, 0), p_stat, v_line.RNProduct,
                   coalesce(nullif(v_line.MethodsCode, '')::integer, 0), v_row,
                   CASE WHEN v_line.PeopleCount = 2 THEN 2 ELSE 1 END, p_fetch_data,
                   CASE WHEN p_actual THEN NULL ELSE v_line.PreductionPro END,
                   CASE WHEN p_actual OR v_std.time_wage = 0 AND v_std.time_machine = 0
                        THEN coalesce(v_line.TimeWage, 0) ELSE v_std.time_wage END,
                   CASE WHEN p_actual OR v_std.time_wage = 0 AND v_std.time_machine = 0
                        THEN coalesce(v_line.OverHeadTime, 0) ELSE v_std.time_machine END,
                   CASE WHEN NOT p_actual THEN v_std.time_wage * coalesce(v_line.PreductionPro, 0) END,
                   CASE WHEN NOT p_actual THEN v_std.material_cost END,
                   CASE WHEN NOT p_actual THEN v_std.material_cost * coalesce(v_line.PreductionPro, 0) END,
                   v_std.material_need * coalesce(v_line.PreductionPro, 0),
                   CASE WHEN p_actual THEN v_std.time_wage * coalesce(v_line.PreductionPro, 0) END,
                   CASE WHEN p_actual THEN v_line.SalePrice END, CASE WHEN p_actual THEN v_line.ScaleCost END,
                   CASE WHEN p_actual THEN v_line.SalePrice1 END, CASE WHEN p_actual THEN v_line.TotalSum1 END,
                   CASE WHEN p_actual THEN v_line.PreductionPro END, CASE WHEN p_actual THEN v_line.WeightPor END;
        ELSIF p_actual THEN
            UPDATE dbo.Tbl_Cos_DefineObjectStation s
               SET TotalActualTimeOfProduction = v_std.time_wage * coalesce(v_line.PreductionPro, 0),
                   ActualCostofProduction = v_line.SalePrice, TotalActualCostofProduction = v_line.ScaleCost,
                   ActualCostofService = v_line.SalePrice1, TotalActualCostofService = v_line.TotalSum1,
                   ActualProduction = v_line.PreductionPro, ActualProductionOwner = v_line.WeightPor,
                   FetchData = p_fetch_data
             WHERE s.Company = p_company AND s.RecNo = v_line.RecNo AND s.RNPeriod = p_period
               AND s.RNStation = p_station;
        ELSE
            UPDATE dbo.Tbl_Cos_DefineObjectStation s
               SET PreductionPor = v_line.PreductionPro,
                   TimeWage = CASE WHEN v_std.time_wage = 0 AND v_std.time_machine = 0
                                   THEN coalesce(v_line.TimeWage, 0) ELSE v_std.time_wage END,
                   OverHeadTime = CASE WHEN v_std.time_wage = 0 AND v_std.time_machine = 0
                                       THEN coalesce(v_line.OverHeadTime, 0) ELSE v_std.time_machine END,
                   TotalStandardTimeOfProduction = v_std.time_wage * coalesce(v_line.PreductionPro, 0),
                   StandardCostofProduction = v_std.material_cost,
                   TotalStandardCostofProduction = v_std.material_cost * coalesce(v_line.PreductionPro, 0),
                   AmountNeeded = v_std.material_need * coalesce(v_line.PreductionPro, 0),
                   ScrupleIndex = CASE WHEN v_line.PeopleCount = 2 THEN 2 ELSE 1 END, FetchData = p_fetch_data
             WHERE s.Company = p_company AND s.RecNo = v_line.RecNo AND s.RNPeriod = p_period
               AND s.RNStation = p_station;
        END IF;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ردیف انتخاب شده وجود ندارد' USING ERRCODE = 'no_data_found';
        END IF;
    END LOOP;
    DROP TABLE Tmp_Cos_Lines;
    RETURN 1;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Sp_SaveDefineObjectStation(integer, integer, integer, integer, integer, integer,
                                                         integer, boolean, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_SaveDefineObjectStation IS
    'Saves the working lines of a station''s products or services. Called by TForm_Cos_ProductInStation.';
