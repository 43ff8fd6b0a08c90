-- The costing windows' working lines (Tbl_Cos_TempOperation), each user's own and kept apart per window
-- (p_window): clear, next line number, fetch by form code, and whether the fetched rows are kept or only the
-- result computed. Runs with the caller's rights, so the source rows a user may not read stay out; a form
-- code the catalogue names but this module does not serve yet is refused, never answered with no rows.
-- The form codes served: 1, 2, 3, 4, 5, 7, 8, 11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 23 and 24 (3: a station's
-- salary costs of the period, mode and kind, the actual ones read from payroll when none are kept; 4: the
-- budget's salary lines, over the budget tables costing's patch makes with the columns it reads; 7: the
-- budget's overhead rows of the period, kind (the actual flag: the amendment) and branch, at the station and
-- every station; 8 the accounting accounts' behaviour rows only, the budget's twin its own as 24; 11, 15, 19
-- and 21-23: the rate windows and cost reports; 14: every station's actual rate lines, whose wage, overhead and
-- absorbed parts stay 0). 13 and 20 are refused: the station and activity allocations read their own server
-- functions. Code 9 (the allocation to products does the same; so does the material cost of products, whose
-- lines are not the budget's rows that code 7 fetches) and unknown codes fetch nothing.
DROP FUNCTION IF EXISTS dbo.SP_Cos_TempOperationManager(integer, integer, integer, boolean, boolean, boolean,
    boolean, integer, integer, integer, integer, integer, integer, text, boolean, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_TempOperationManager(
    p_company integer, p_user integer, p_window integer, p_del_temp boolean, p_max_row boolean, p_fetch boolean,
    p_save_to_temp boolean, p_form_tag integer, p_recno integer, p_tag integer, p_period integer,
    p_station integer, p_var_recno integer, p_fiscal_year text, p_actual boolean, p_arm integer)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
    v_months integer;
    v_result numeric := 0;
    v_columns text;
    v_sheet integer;
    v_method integer;
BEGIN
    PERFORM dbo.Fun_Cos_WorkingUser(p_company, p_user);
    IF p_window IS NULL THEN
        RAISE EXCEPTION 'a working table operation without its window' USING ERRCODE = 'invalid_parameter_value';
    END IF;

    SELECT count(DISTINCT c.Month) INTO v_months
      FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = coalesce(p_period, 0) AND coalesce(c.Holiday, 0) = 0;

    IF p_del_temp THEN
        DELETE FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = p_window
           AND (p_form_tag <> 4 OR coalesce(t.RecNo, 0) <> 0);
    END IF;

    IF p_max_row THEN
        SELECT coalesce(max(t.Row), 0) + 1 INTO v_result
          FROM dbo.Tbl_Cos_TempOperation t
         WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = p_window;
    END IF;

    IF NOT coalesce(p_fetch, false) THEN
        RETURN coalesce(v_result, 0);
    END IF;

    CREATE TEMP TABLE Tmp_Cos_Fetch (LIKE dbo.Tbl_Cos_TempOperation) ON COMMIT DROP;
    ALTER TABLE Tmp_Cos_Fetch ALTER COLUMN AutoNumber DROP NOT NULL;

    IF p_form_tag = 5 THEN
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNStation, RNGroupFormal, RNMoein,
                                   CodeObject, NameMoein, TypeName, ScaleCost, Ratio, TotalSum, RNPeriod, RNArm,
                                   NameArm, Des)
        SELECT o.Company, p_user, p_window, o.RecNo, o.Row, o.RNStation, o.RNGroupFormal, o.RNMoein, m.CodeMoein,
               m.NameMoein, '', coalesce(o.CostAmount, 0), v_months,
               CASE WHEN v_months = 0 THEN 0 ELSE coalesce(o.TotalAmount, coalesce(o.CostAmount, 0) * v_months) END,
               o.RNPeriod, o.RNArm1, NULL, o.Des
          FROM dbo.Tbl_Cos_EstimateCostOverhead o
          JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = o.Company AND p.RecNo = o.RNPeriod
          LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = o.Company AND m.RecNo = o.RNMoein
         WHERE o.Company = p_company AND o.RNPeriod = p_period
           AND (o.RNStation IS NULL OR o.RNStation = p_station)
           AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1)
         ORDER BY o.Row, o.RecNo;
    ELSIF p_form_tag = 7 THEN
        -- The budget's overhead forecast of the period, budget kind (p_actual: the amendment) and branch, at
        -- the station and at every station; a typed period total shows as it was typed.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNStation, RNGroupFormal, RNPeriod,
                                   RNMoein, CodeMoein, NameMoein, RNMoein1, CodeMoein1, NameMoein1, TypeName,
                                   ScaleCost, Ratio, TotalSum, RNArm, NameArm, Selection, Des)
        SELECT o.Company, p_user, p_window, o.RecNo, o.Row, o.RNStation, o.RNGroupFormal, o.RNPeriod, o.RNMoein,
               m.CodeMoein, m.NameMoein, o.RNMoein1, m1.CodeMoein, m1.NameMoein, '', o.CostAmount, v_months,
               coalesce(o.TotalAmount, o.CostAmount * v_months), o.RNArm1, a.NameArm, o.BudgetKind, o.Des
          FROM dbo.Tbl_Bud_EstimateCostOverhead o
          JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = o.Company AND p.RecNo = o.RNPeriod
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m ON m.Company = o.Company AND m.RecNo = o.RNMoein
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m1 ON m1.Company = o.Company AND m1.RecNo = o.RNMoein1
          LEFT JOIN dbo.Tbl_Main_DefineArm a ON a.Company = o.Company AND a.RecNo = o.RNArm1
         WHERE o.Company = p_company AND o.RNPeriod = p_period
           AND o.BudgetKind = CASE WHEN coalesce(p_actual, false) THEN 1 ELSE 0 END
           AND coalesce(o.RNArm1, 0) = coalesce(p_arm, 0)
           AND (o.RNStation IS NULL OR o.RNStation = p_station)
           AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1)
         ORDER BY o.Row, o.RecNo;
    ELSIF p_form_tag = 8 THEN
        -- Saved rows of the station and those of every station, then, once each, the station's forecast
        -- accounts that have none.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, NameStation,
                                   RNMoein, CodeObject, NameMoein, RNMoeinType, TypeName, RNPortion,
                                   NamePortion, TimeWage, NameObject, TotalSum, OverHeadTime, OverHeadTime1)
        SELECT b.Company, p_user, p_window, b.Id, row_number() OVER (ORDER BY b.Id), b.RNPeriod, b.RNStation,
               cc.NameCostCenter, coalesce(b.RNMoein, b.RNMoein1),
               coalesce(m.CodeMoein, bm.CodeMoein), coalesce(m.NameMoein, bm.NameMoein), b.RNMoeinType,
               t.TypeName, b.SharingBasisId, s.Title, b.BehaviorIndex,
               CASE b.BehaviorIndex WHEN 0 THEN 'ثابت' WHEN 1 THEN 'متغیر' WHEN 2 THEN 'مختلط' ELSE '' END,
               b.Amount, b.FixPrecent, b.ValiablePrecent
          FROM dbo.Tbl_Cos_CostFactorsBehavior b
          LEFT JOIN dbo.Tbl_Acc_DefineCostCenter cc ON cc.Company = b.Company AND cc.RecNo = b.RNStation
          LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = b.Company AND m.RecNo = b.RNMoein
          LEFT JOIN dbo.Tbl_Bud_DefineMoein bm ON b.RNMoein IS NULL AND bm.Company = b.Company
                                               AND bm.RecNo = b.RNMoein1
          LEFT JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
          LEFT JOIN dbo.Tbl_Cos_SharingAccountsBasis s ON s.Company = b.Company AND s.Id = b.SharingBasisId
         WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNMoein IS NOT NULL
           AND (b.RNStation IS NULL OR b.RNStation = p_station);
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, NameStation,
                                   RNMoein, CodeObject, NameMoein)
        SELECT DISTINCT a.Company, p_user, p_window, 0, 0, a.RNPeriod, a.RNStation, '', a.RNMoein, a.CodeMoein,
               a.NameMoein
          FROM dbo.View_Cos_StandardStimateAccounts a
         WHERE a.Company = p_company AND a.RNPeriod = p_period AND a.RNStation = p_station
           AND NOT EXISTS (SELECT 1 FROM Tmp_Cos_Fetch f WHERE f.RNMoein = a.RNMoein AND f.RecNo <> 0);
    ELSIF p_form_tag = 24 THEN
        -- The budget's behaviour rows (a budget account at a budget station) of the station and of every
        -- station, then, once each, the station's forecast budget accounts that have none.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, NameStation,
                                   RNMoein, CodeObject, NameMoein, RNMoeinType, TypeName, RNPortion,
                                   NamePortion, TimeWage, NameObject, TotalSum, OverHeadTime, OverHeadTime1)
        SELECT b.Company, p_user, p_window, b.Id, row_number() OVER (ORDER BY b.Id), b.RNPeriod, b.RNStation1,
               cc.NameCostCenter, b.RNMoein1, m.CodeMoein, m.NameMoein, b.RNMoeinType, t.TypeName,
               b.SharingBasisId, s.Title, b.BehaviorIndex,
               CASE b.BehaviorIndex WHEN 0 THEN 'ثابت' WHEN 1 THEN 'متغیر' WHEN 2 THEN 'مختلط' ELSE '' END,
               b.Amount, b.FixPrecent, b.ValiablePrecent
          FROM dbo.Tbl_Cos_CostFactorsBehavior b
          LEFT JOIN dbo.Tbl_Bud_DefineCostCenter cc ON cc.Company = b.Company AND cc.RecNo = b.RNStation1
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m ON m.Company = b.Company AND m.RecNo = b.RNMoein1
          LEFT JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = b.Company AND t.RecNo = b.RNMoeinType
          LEFT JOIN dbo.Tbl_Cos_SharingAccountsBasis s ON s.Company = b.Company AND s.Id = b.SharingBasisId
         WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNMoein IS NULL
           AND (b.RNStation1 IS NULL OR b.RNStation1 = p_station);
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, NameStation,
                                   RNMoein, CodeObject, NameMoein)
        SELECT DISTINCT a.Company, p_user, p_window, 0, 0, a.RNPeriod, a.RNStation, '', a.RNMoein, m.CodeMoein,
               m.NameMoein
          FROM dbo.View_Bud_StandardStimateAccounts a
          JOIN dbo.Tbl_Bud_DefineMoein m ON m.Company = a.Company AND m.RecNo = a.RNMoein
         WHERE a.Company = p_company AND a.RNPeriod = p_period AND a.RNStation = p_station
           AND NOT EXISTS (SELECT 1 FROM Tmp_Cos_Fetch f WHERE f.RNMoein = a.RNMoein AND f.RecNo <> 0);
    ELSIF p_form_tag = 12 THEN
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNStation, NameStation, RNGroupFormal,
                                   NameGroupFormal, RNPortion, NamePortion, TotalSum, RNMoein, Ratio, NameObject,
                                   MethodsCode, NameMoein, RNObject, RNProduct, TypeName, RNPeriod)
        SELECT v.Company, p_user, p_window, v.RecNo, row_number() OVER (ORDER BY v.RecNo), v.RNStation,
               cc.NameCostCenter, g.RecNo, dbo.Fun_Acc_Router(v.Company, g.Router), v.RNPortion,
               d.Name_Portion, CASE WHEN p_actual THEN v.ActualValue ELSE v.Value END, v.RNScruple,
               v.ScrupleIndex,
               CASE WHEN v.ScrupleIndex IS NULL THEN '' WHEN v.ScrupleIndex = 1 THEN 'واحد اصلی'
                    ELSE 'واحد فرعی' || '(' || coalesce(u.NameScruple, '') || ')' END,
               pr.CodeProject, pr.NameProject, pr.RecNo, pg.RecNo, dbo.Fun_Acc_Router(v.Company, pg.Router),
               v.RNPeriod
          FROM dbo.Tbl_Cos_ValuePortion v
          JOIN dbo.Tbl_Cos_DefinePortion d ON d.Company = v.Company AND d.Id = v.RNPortion
          JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = v.Company AND p.RecNo = v.RNPeriod
          JOIN dbo.Tbl_Acc_DefineCostCenter cc ON cc.Company = v.Company AND cc.RecNo = v.RNStation
          -- A value kept without its station's group (written before the station had one, or by another
          -- writer) shows the station's own.
          LEFT JOIN dbo.Tbl_Acc_DefineGroupFormal g
            ON g.Company = v.Company AND g.RecNo = coalesce(v.RNGroupFormal, cc.RNGroupFormal)
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = v.Company AND u.RecNo = v.RNScruple
          LEFT JOIN dbo.Tbl_Acc_DefineProject pr ON pr.Company = v.Company AND pr.RecNo = v.RNProject
          LEFT JOIN dbo.Tbl_Acc_DefineGroupFormal pg ON pg.Company = v.Company
                                                    AND pg.RecNo = v.RNGroupProjectFormal
         WHERE v.Company = p_company AND v.RNPeriod = p_period;
    ELSIF p_form_tag = 2 THEN
        -- The station's products (p_tag 1) or services (2) of the period, in the group chosen (0 for all).
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNGroupFormal,
                                   RNProduct, CodeObject, NameObject, MethodsCode, KindOfService, PreductionPro,
                                   WeightPor, TimeWage, OverHeadTime, TotalSum, SalePrice, ScaleCost, SalePrice1,
                                   TotalSum1, AmountNeeded, PeopleCount, NameMoein, Selection)
        SELECT s.Company, p_user, p_window, s.RecNo, s.Row, s.RNPeriod, s.RNStation, s.RNGroupFormal, s.RNProduct,
               v.CodeObject, v.NameObject, s.MethodCode::text, s.Stat,
               CASE WHEN p_actual THEN a.Quantity ELSE s.PreductionPor END,
               CASE WHEN p_actual THEN a.Own ELSE s.ActualProductionOwner END,
               s.TimeWage, s.OverHeadTime,
               CASE WHEN p_actual THEN s.TotalActualTimeOfProduction ELSE s.TotalStandardTimeOfProduction END,
               CASE WHEN p_actual THEN coalesce(nullif(s.ActualCostofProduction, 0),
                                                round(a.Material / coalesce(nullif(a.Own, 0), 1), 4))
                    ELSE s.StandardCostofProduction END,
               CASE WHEN p_actual THEN coalesce(nullif(s.TotalActualCostofProduction, 0), a.Material)
                    ELSE s.TotalStandardCostofProduction END,
               CASE WHEN p_actual THEN coalesce(nullif(s.ActualCostofService, 0),
                                                round(a.Contract / coalesce(nullif(a.Quantity - a.Own, 0), 1), 4))
                    ELSE s.ActualCostofService END,
               CASE WHEN p_actual THEN coalesce(nullif(s.TotalActualCostofService, 0), a.Contract)
                    ELSE s.TotalActualCostofService END,
               s.AmountNeeded, coalesce(s.ScrupleIndex, 1), u.NameScruple, s.FetchData
          FROM dbo.Tbl_Cos_DefineObjectStation s
          -- The actual figures typed win; where none was typed, what the documents of the period show.
          LEFT JOIN LATERAL (
              SELECT q.Produced AS Quantity, q.Own,
                     dbo.Fun_Cos_GetActualInformation('Product', 3, s.Company, s.RNPeriod, s.RNStation, s.RNProduct,
                                                      s.MethodCode, s.Stat) AS Material,
                     dbo.Fun_Cos_GetActualInformation('Service', 3, s.Company, s.RNPeriod, s.RNStation, s.RNProduct,
                                                      s.MethodCode, s.Stat) AS Contract
                FROM dbo.Fun_Cos_LineProduced(s.Company, s.RNPeriod, s.RNStation, s.RNProduct, s.MethodCode,
                                              s.Stat, s.ActualProduction, s.ActualProductionOwner) q
               WHERE p_actual) a ON true
          LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = s.Company AND v.RecNo = s.RNProduct
                                                    AND v.KindOfService = s.Stat
          LEFT JOIN dbo.Tbl_Clr_DefineObject o ON s.Stat = 1 AND o.Company = s.Company AND o.RecNo = s.RNProduct
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u
                 ON u.Company = s.Company
                AND u.RecNo = CASE WHEN s.ScrupleIndex = 2 THEN o.RNSecScruple ELSE o.RNScruple END
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station AND s.Stat = p_tag
           AND (coalesce(p_var_recno, 0) = 0 OR s.RNGroupFormal = p_var_recno)
         ORDER BY s.Row, s.RecNo;
    ELSIF p_form_tag = 18 THEN
        -- The station's activities of the period, then an empty line for each activity its technical sheet
        -- names that has none yet.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNProduct,
                                   CodeObject, NameObject, RNPortion, NameMoein, PeopleAverageCost, TotalSum,
                                   PreductionPro)
        SELECT s.Company, p_user, p_window, s.RecNo, s.Row, s.RNPeriod, s.RNStation, s.RNProject, pr.CodeProject,
               pr.NameProject, s.RNScruple, u.NameScruple, s.StandardTimeOfProduction,
               s.TotalStandardTimeOfProduction, s.Production
          FROM dbo.Tbl_Cos_ProjectStation s
          LEFT JOIN dbo.Tbl_Acc_DefineProject pr ON pr.Company = s.Company AND pr.RecNo = s.RNProject
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
         ORDER BY s.Row, s.RecNo;
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNProduct,
                                   CodeObject, NameObject, RNPortion)
        SELECT DISTINCT p_company, p_user, p_window, 0, 0, p_period, p_station, pr.RecNo, pr.CodeProject,
               pr.NameProject, 0
          FROM Tbl_Main_StationSpecifications sp
          JOIN dbo.Tbl_Acc_DefineProject pr ON pr.Company = sp.Company AND pr.RecNo = sp.RNProject
         WHERE sp.Company = p_company AND sp.RNPeriod = p_period AND sp.RNStation = p_station
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ProjectStation s
                            WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
                              AND s.RNProject = pr.RecNo);
    ELSIF p_form_tag = 16 AND p_tag = 2 THEN
        -- The period's saved raw-material rates, numbered by item code.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNObject, TypeName,
                                   CodeObject, NameObject, RNPortion, OverHeadTime, OverHeadTime1, NamePortion,
                                   NameMoein, Ratio, ScaleObject, FeeObject, TimeWage, TimeWage1)
        SELECT f.Company, p_user, p_window, f.RecNo, row_number() OVER (ORDER BY o.CodeObject), f.RNPeriod,
               f.RNObject, k.NameKind, o.CodeObject, o.NameObject, f.RNScruple, o.RNScruple, o.RNSecScruple,
               u.NameScruple, u2.NameScruple, o.Each, o.Equal, f.StandardFee, f.PriStandardFee, f.ForStandardFee
          FROM dbo.Tbl_Cos_DeterminStandardFee f
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = f.Company AND o.RecNo = f.RNObject
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = f.Company AND u.RecNo = f.RNScruple
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u2 ON u2.Company = f.Company AND u2.RecNo = o.RNSecScruple
          LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k
                 ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)
         WHERE f.Company = p_company AND f.RNPeriod = p_period;
    ELSIF p_form_tag = 16 THEN
        -- Every goods item below the root of a product tree that has no rate in the period and no line yet,
        -- once, in its main unit at rate 0.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNObject, TypeName,
                                   CodeObject, NameObject, RNPortion, OverHeadTime, OverHeadTime1, NamePortion,
                                   NameMoein, Ratio, ScaleObject, FeeObject, TimeWage, TimeWage1)
        SELECT o.Company, p_user, p_window, 0,
               (SELECT coalesce(max(t.Row), 0) FROM dbo.Tbl_Cos_TempOperation t
                 WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = p_window)
               + row_number() OVER (ORDER BY o.CodeObject),
               p_period, o.RecNo, k.NameKind, o.CodeObject, o.NameObject, o.RNScruple, o.RNScruple,
               o.RNSecScruple, u.NameScruple, u2.NameScruple, o.Each, o.Equal, 0, 0, 0
          FROM dbo.Tbl_Clr_DefineObject o
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u2 ON u2.Company = o.Company AND u2.RecNo = o.RNSecScruple
          LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k
                 ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)
         WHERE o.Company = p_company
           AND EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree c
                        WHERE c.Company = o.Company AND c.RNObject = o.RecNo AND c.Parent <> 0
                          AND c.KindOfService = 1)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DeterminStandardFee f
                            WHERE f.Company = o.Company AND f.RNPeriod = p_period AND f.RNObject = o.RecNo)
           AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_TempOperation t
                            WHERE t.Company = p_company AND t.UserID = p_user AND t.WindowTag = p_window
                              AND t.RNObject = o.RecNo);
    ELSIF p_form_tag = 17 THEN
        -- The standard finished cost of one unit of an item made at the period's stations, in whole rials.
        SELECT round(coalesce(sum(s.StandardCostofProduction), 0), 0) INTO v_result
          FROM dbo.Tbl_Cos_DefineObjectStation s
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNProduct = p_var_recno AND s.Stat = 1;
    ELSIF p_form_tag = 1 AND p_tag = 1 THEN
        -- A saved joint-product determination's components, with each one's share of the head's cost.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNObject, TypeName, CodeObject,
                                   NameObject, Ratio, WeightPor, SalePrice, ScaleCost, TotalSum, ScaleObject,
                                   FeeObject, MethodsCode, Selection)
        SELECT d.Company, p_user, p_window, d.DRecNo, row_number() OVER (ORDER BY d.Row, d.DRecNo), d.RNObject,
               k.NameKind, o.CodeObject, o.NameObject, d.Ratio, d.WeightPor, d.SalePrice, d.ScaleCost,
               round(d.ScaleCost / coalesce(nullif(sum(d.ScaleCost) OVER (), 0), 1), 4) * 100, d.ScaleObject,
               d.FEEObject, c.DocumentNo::text, 0
          FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
          LEFT JOIN dbo.Tbl_Clr_HeadDocument c ON c.Company = d.Company AND c.RecNo = d.ClrDocumentAdvertRecNo
          LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k
                 ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)
         WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    ELSIF p_form_tag = 1 THEN
        -- A head product's components as new lines, priced at their latest declared purchase rate.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNObject, TypeName, CodeObject,
                                   NameObject, Ratio, WeightPor, SalePrice, ScaleCost, TotalSum, ScaleObject,
                                   FeeObject, Selection)
        SELECT m.Company, p_user, p_window, 0, row_number() OVER (ORDER BY o.CodeObject), m.RNObject, k.NameKind,
               o.CodeObject, o.NameObject, m.Ratio, 0,
               coalesce((SELECT d.Rate FROM dbo.Tbl_Clr_DetailObjectBuyDeclaration d
                           JOIN dbo.Tbl_Clr_HeadObjectBuyDeclaration h
                             ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                          WHERE d.Company = m.Company AND d.RefObject = m.RNObject AND d.KindOfService = 1
                          ORDER BY h.StartDate DESC, h.RecNo DESC LIMIT 1), 0),
               0, 0, 0, 0, 0
          FROM dbo.Tbl_Clr_DefineMasterSemi m
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNObject
          LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k
                 ON k.Company = o.Company AND k.CodeKind = Clr.Fun_ItemKindCode(o.Company, o.CodeObject)
         WHERE m.Company = p_company AND m.RNGroups = p_recno;
    ELSIF p_form_tag = 4 THEN
        -- The budget's salary lines of the station and period in the branch asked, for the window's current
        -- organisation row (none without one); the lines the user has not saved stay (see DelTemp).
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNMoein, CodeMoein,
                                   NameMoein, RNMoein1, CodeMoein1, NameMoein1, Ratio, ScaleCost, TotalSum, RNArm,
                                   NameArm, Des)
        SELECT c.Company, p_user, p_window, c.Id, row_number() OVER (ORDER BY c.Id), c.RefId, o.RNStation,
               c.RNMoein, m.CodeMoein, m.NameMoein, c.RNMoein1, m1.CodeMoein, m1.NameMoein, v_months,
               c.PeopleAverageCost, coalesce(c.PeopleAverageCost, 0) * v_months, o.RNArm1, a.NameArm, c.Des
          FROM dbo.Tbl_Bud_EstimateSalaryCosts c
          JOIN dbo.Tbl_Bud_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein
          LEFT JOIN dbo.Tbl_Bud_DefineMoein m1 ON m1.Company = c.Company AND m1.RecNo = c.RNMoein1
          LEFT JOIN dbo.Tbl_Main_DefineArm a ON a.Company = o.Company AND a.RecNo = o.RNArm1
         WHERE coalesce(p_recno, 0) <> 0 AND c.Company = p_company AND o.RNPeriod = p_period
           AND o.RNStation = p_station AND coalesce(o.RNArm1, 0) = coalesce(p_arm, 0)
           AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1);
    ELSIF p_form_tag = 3 THEN
        -- The station's salary costs of the period, mode (p_actual) and kind (p_tag 1 the contractors', else
        -- the personnel's), a line per organisation row and account; in the actual mode a station without
        -- stored rows brings what payroll and the vouchers give (RecNo 0, for the window to save).
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNObject,
                                   RNProduct, NameObject, TypeName, PeopleCount, RNMoein, CodeObject, NameMoein,
                                   ScaleCost, Ratio, TotalSum, RNArm, Des)
        SELECT o.Company, p_user, p_window, c.Id, row_number() OVER (ORDER BY o.UnitCode, o.PostCode, c.Row, c.Id),
               o.RNPeriod, o.RNStation, o.UnitCode, o.PostCode, u.Name, po.Name, o.PeopleCount, c.RNMoein,
               m.CodeMoein, m.NameMoein, c.PeopleAverageCost, v_months,
               coalesce(c.TotalAmount, c.PeopleAverageCost * v_months), o.RNArm1, o.Des
          FROM dbo.Tbl_Cos_EstimateSalaryOrganization o
          JOIN dbo.Tbl_Cos_EstimateSalaryCosts c ON c.Company = o.Company AND c.RefId = o.Id
          LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein
          LEFT JOIN dbo.Tbl_Fee_Organization u ON u.Company = o.Company AND u.Parent = o.UnitCode
          LEFT JOIN dbo.Tbl_Fee_Organization po ON po.Company = o.Company AND po.Parent = o.PostCode
         WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station
           AND o.Actual = coalesce(p_actual, false) AND o.Contractors = (coalesce(p_tag, 0) = 1)
           AND dbo.Fun_Cos_ArmVisible(o.Company, o.RNArm1);
        IF coalesce(p_actual, false) AND NOT EXISTS (SELECT 1 FROM Tmp_Cos_Fetch) THEN
            INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNObject,
                                       RNProduct, NameObject, TypeName, PeopleCount, RNMoein, CodeObject,
                                       NameMoein, ScaleCost, Ratio, TotalSum)
            SELECT p_company, p_user, p_window, 0, row_number() OVER (ORDER BY w.UnitCode, w.PostCode, m.CodeMoein),
                   p_period, p_station, w.UnitCode, w.PostCode, u.Name, po.Name, 1, w.RNMoein, m.CodeMoein,
                   m.NameMoein, CASE WHEN v_months = 0 THEN 0 ELSE round(w.Amount / v_months, 0) END, v_months,
                   w.Amount
              FROM (SELECT l.UnitCode, l.PostCode, l.RNMoein, sum(l.Amount) AS Amount
                      FROM dbo.Fun_Cos_ActualWageLines(p_company, p_period, p_station, coalesce(p_tag, 0) = 1) l
                     GROUP BY l.UnitCode, l.PostCode, l.RNMoein) w
              LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = w.RNMoein
              LEFT JOIN dbo.Tbl_Fee_Organization u ON u.Company = p_company AND u.Parent = w.UnitCode
              LEFT JOIN dbo.Tbl_Fee_Organization po ON po.Company = p_company AND po.Parent = w.PostCode;
        END IF;
    ELSIF p_form_tag = 14 THEN
        -- The actual rate lines of every station's products of the period (one product when asked): the
        -- produced quantity and material cost; the wage, overhead and absorbed parts come with the station
        -- cost allocation's rate sheets and are 0 until then.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, CodeMoein,
                                   NameMoein, NameObject, NameStation, MethodsCode, KindOfService, PreductionPro,
                                   ScaleObject, ScaleObject1, AmountNeeded, PeopleAverageCost, TimeWage, TimeWage1,
                                   OverHeadTime, OverHeadTime1, SalePrice, SalePrice1, StationAverageCost,
                                   ScaleCost1, FeeObject, FeeObject1, ratio, ratio1, WeightPor, WeightPor1,
                                   PeopleCount, TotalSum1, TotalSum, ScaleCost)
        SELECT s.Company, p_user, p_window, s.RNStation, row_number() OVER (ORDER BY v.CodeObject, s.RecNo),
               s.RNPeriod, s.RNStation, s.RNProduct::text, v.CodeObject, v.NameObject, cc.NameCostCenter,
               s.MethodCode::text, s.Stat, coalesce(s.ActualProduction, 0), coalesce(s.ActualCostofProduction, 0),
               coalesce(s.TotalActualCostofProduction, 0), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0
          FROM dbo.Tbl_Cos_DefineObjectStation s
          JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = s.Company AND v.RecNo = s.RNProduct
                                               AND v.KindOfService = s.Stat
          JOIN dbo.Tbl_Acc_DefineCostCenter cc ON cc.Company = s.Company AND cc.RecNo = s.RNStation
         WHERE s.Company = p_company AND s.RNPeriod = p_period
           AND (coalesce(p_var_recno, 0) = 0 OR s.RNProduct = p_var_recno);
    ELSIF p_form_tag = 19 THEN
        -- The station's activities with their rates: the station's rate of an hour (its forecast costs over
        -- its capacity, dbo.Fun_Cos_ProjectStationRate) times each activity's standard time and total time.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNProduct,
                                   CodeObject, NameObject, RNPortion, NameMoein, PreductionPro, PeopleAverageCost,
                                   TotalSum, ScaleCost, ScaleObject)
        SELECT s.Company, p_user, p_window, s.RecNo, s.Row, s.RNPeriod, s.RNStation, s.RNProject, pr.CodeProject,
               pr.NameProject, s.RNScruple, u.NameScruple, s.Production, s.StandardTimeOfProduction,
               s.TotalStandardTimeOfProduction, s.StandardTimeOfProduction * r.rate,
               s.TotalStandardTimeOfProduction * r.rate
          FROM dbo.Tbl_Cos_ProjectStation s
          CROSS JOIN dbo.Fun_Cos_ProjectStationRate(p_company, p_period, p_station) r
          LEFT JOIN dbo.Tbl_Acc_DefineProject pr ON pr.Company = s.Company AND pr.RecNo = s.RNProject
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
         ORDER BY s.Row, s.RecNo;
    ELSIF p_form_tag = 11 THEN
        -- A station's rate sheet of the period and kind (p_var_recno) by the method asked (p_tag) or, once
        -- kept, by its own: the kept rows first with their figures of the mode (computed now where the mode
        -- has none kept yet), then the station's products it lacks; actual lines only where there is a
        -- figure. Columns by mode as the window shows them.
        SELECT h.Id, h.CalculateMethodIndex INTO v_sheet, v_method FROM dbo.Tbl_Cos_StandardRateOfOneProduct h
         WHERE h.Company = p_company AND h.RNPeriod = p_period AND h.RNStation = p_station
           AND h.KindIndex = p_var_recno;
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNProduct,
                                   MethodsCode, KindOfService, CodeObject, NameObject, PeopleAverageCost,
                                   PreductionPro, ScaleCost, StationAverageCost, ScaleObject, AmountNeeded, TotalSum)
        SELECT p_company, p_user, p_window, coalesce(d.Id, 0),
               row_number() OVER (ORDER BY d.Id IS NULL, d.Id, l.Seq), p_period, p_station, l.RNProduct,
               l.MethodsCode::text, l.KindOfService, l.CodeObject, l.NameObject,
               CASE WHEN p_actual THEN l.Quantity ELSE coalesce(d.StandardRateOfOneProduct, l.Rate) END,
               CASE WHEN NOT p_actual THEN l.UnitTime WHEN k.Kept THEN d.ActualVariableRateOfOneProduct
                    ELSE l.VariableRate END,
               CASE WHEN NOT p_actual THEN l.WageRate WHEN k.Kept THEN d.ActualVariableRateOfProduct
                    ELSE l.VariableCost END,
               CASE WHEN NOT p_actual THEN CASE WHEN d.Id IS NULL THEN l.Average ELSE l.Rate END
                    WHEN k.Kept THEN d.ActualFixRateOfOneProduct ELSE l.FixRate END,
               CASE WHEN NOT p_actual THEN l.Material WHEN k.Kept THEN d.ActualFixRateOfProduct ELSE l.FixCost END,
               CASE WHEN NOT p_actual THEN l.Quantity WHEN k.Kept THEN d.ActualRateOfOneProduct ELSE l.Rate END,
               CASE WHEN NOT p_actual THEN coalesce(d.StandardRateOfProduct, l.Cost) WHEN k.Kept
                    THEN d.ActualRateOfProduct ELSE l.Cost END
          FROM dbo.Fun_Cos_RateSheetLines(p_company, p_period, p_station, p_var_recno, coalesce(v_method, p_tag),
                                          p_actual) l
          LEFT JOIN dbo.Tbl_Cos_StandardRateOfOneProductDetails d
                 ON d.Company = p_company AND d.RefId = v_sheet AND d.RNProduct = l.RNProduct
                AND d.MethodsCode = l.MethodsCode AND d.KindOfService = l.KindOfService
          CROSS JOIN LATERAL (SELECT d.ActualRateOfOneProduct IS NOT NULL AS Kept) k
         WHERE NOT coalesce(p_actual, false) OR k.Kept OR l.Cost IS NOT NULL OR d.Id IS NOT NULL;
    ELSIF p_form_tag = 15 THEN
        -- Each station the period's station allocations gave a share, with its kept driver and rates of the
        -- mode (p_actual); without kept rates of the mode, those its driver gives now.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, NameStation,
                                   RNGroupFormal, RNPortion, NamePortion, TotalSum, ScaleObject, TimeWage, ScaleCost)
        SELECT p_company, p_user, p_window, coalesce(a.Id, 0), row_number() OVER (ORDER BY r.RNStation), p_period,
               r.RNStation, c.NameCostCenter, c.RNGroupFormal, a.RNPortion, dp.Name_Portion, x.portion_value,
               CASE WHEN p_actual THEN coalesce(a.ActualOverheadAbsorptionVariableRate, x.variable_rate)
                    ELSE coalesce(a.OverheadAbsorptionVariableRate, x.variable_rate) END,
               CASE WHEN p_actual THEN coalesce(a.ActualOverheadAbsorptionFixRate, x.fix_rate)
                    ELSE coalesce(a.OverheadAbsorptionFixRate, x.fix_rate) END,
               CASE WHEN p_actual THEN coalesce(a.ActualOverheadAbsorptionRate, x.rate)
                    ELSE coalesce(a.OverheadAbsorptionRate, x.rate) END
          FROM (SELECT DISTINCT d.RNStation FROM dbo.Tbl_Cos_DetailSharingStations d
                  JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = d.Company AND h.Id = d.RefId
                 WHERE d.Company = p_company AND h.RNPeriod = p_period) r
          JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = r.RNStation
          LEFT JOIN dbo.Tbl_Cos_OverheadAbsorptionRateOfStation a
                 ON a.Company = p_company AND a.RNPeriod = p_period AND a.RNStation = r.RNStation
          LEFT JOIN dbo.Tbl_Cos_DefinePortion dp ON dp.Company = p_company AND dp.Id = a.RNPortion
          LEFT JOIN LATERAL dbo.Fun_Cos_AbsorptionRates(p_company, p_period, r.RNStation, a.RNPortion, p_actual) x
                 ON true;
    ELSIF p_form_tag IN (21, 22) THEN
        -- The product cost report's lines of every station product of the period (one product when asked,
        -- whose cost of one unit is then the result, in whole rials); RecNo is the station.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNStation, RNProduct,
                                   CodeObject, NameObject, NameStation, MethodsCode, KindOfService, PreductionPro,
                                   ScaleObject, ScaleObject1, AmountNeeded, PeopleAverageCost, TimeWage, TimeWage1,
                                   OverHeadTime, OverHeadTime1, SalePrice, SalePrice1, StationAverageCost,
                                   ScaleCost1, FeeObject, FeeObject1, ratio, ratio1, WeightPor, WeightPor1,
                                   PeopleCount, TotalSum1, SumVariable, SumFix, TotalSum, ScaleCost)
        SELECT p_company, p_user, p_window, l.RNStation, l.LineNo, p_period, l.RNStation, l.RNProduct, l.CodeObject,
               l.NameObject, l.NameStation, l.MethodsCode, l.KindOfService, l.PreductionPro, l.ScaleObject,
               l.ScaleObject1, l.AmountNeeded, l.PeopleAverageCost, l.TimeWage, l.TimeWage1, l.OverHeadTime,
               l.OverHeadTime1, l.SalePrice, l.SalePrice1, l.StationAverageCost, l.ScaleCost1, l.FeeObject,
               l.FeeObject1, l.ratio, l.ratio1, l.WeightPor, l.WeightPor1, l.PeopleCount, l.TotalSum1,
               l.SumVariable, l.SumFix, l.TotalSum, l.ScaleCost
          FROM dbo.Fun_Cos_ProductCostLines(p_company, p_period, coalesce(p_var_recno, 0), p_form_tag, p_tag,
                                            p_actual) l;
        IF coalesce(p_var_recno, 0) <> 0 THEN
            SELECT round(coalesce(sum(f.ScaleCost), 0), 0) INTO v_result FROM Tmp_Cos_Fetch f;
        END IF;
    ELSIF p_form_tag = 23 THEN
        -- The period's production cost in one line.
        INSERT INTO Tmp_Cos_Fetch (Company, UserID, WindowTag, RecNo, Row, RNPeriod, ScaleObject1, OverHeadTime1,
                                   FeeObject1, OverHeadTime, FeeObject, TotalSum1, SumVariable, SumFix, TotalSum,
                                   ScaleCost)
        SELECT p_company, p_user, p_window, 0, 1, p_period, c.direct_material, c.wage, c.overhead, c.absorbed,
               c.semi_consumed, c.semi_opening, c.total, 0, c.total, c.total
          FROM dbo.Fun_Cos_PeriodProductionCost(p_company, p_period) c;
    ELSIF p_form_tag IN (13, 20) THEN
        RAISE EXCEPTION 'costing form code % is not served yet', p_form_tag
            USING ERRCODE = 'feature_not_supported';
    END IF;

    IF coalesce(p_save_to_temp, true) THEN
        SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_columns
          FROM pg_attribute a
         WHERE a.attrelid = 'dbo.tbl_cos_tempoperation'::regclass AND a.attnum > 0 AND NOT a.attisdropped
           AND a.attname <> 'autonumber';
        EXECUTE format('INSERT INTO dbo.Tbl_Cos_TempOperation (%s) SELECT %s FROM Tmp_Cos_Fetch', v_columns,
                       v_columns);
    END IF;
    DROP TABLE Tmp_Cos_Fetch;
    RETURN coalesce(v_result, 0);
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_TempOperationManager(integer, integer, integer, boolean, boolean, boolean,
    boolean, integer, integer, integer, integer, integer, integer, text, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_TempOperationManager IS
    'Clears, numbers and fetches a costing window''s working lines (form codes 1, 2, 3, 4, 5, 7, 8, 11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24). Called by fCosTempOperation.';
