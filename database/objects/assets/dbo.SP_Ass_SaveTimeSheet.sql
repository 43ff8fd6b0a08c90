-- Saves an asset's time sheet of a month (right 3647): each line (RefCostCenter, RefProject, Value) a
-- link of the company's cost centres and activities; a value above 0 is kept, 0 removes the link's row.
-- Refused when the month's depreciation is posted, when the asset has no estimate, and when the values
-- add up to 0 (clearing a whole month is the delete's work).
-- p_version: the version of the asset's time sheets ('ass.timesheet', on the asset's row) the window
-- read; sheets changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveTimeSheet(integer, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveTimeSheet(p_asset integer, p_year integer, p_month integer, p_lines jsonb,
                                                    p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := dbo.SP_Ass_TimeSheetGuard(3647, p_year, p_month);
    v_base smallint;
    v_line record;
BEGIN
    SELECT c.IsBase INTO v_base FROM Tbl_Ass_CapacityEstimation c WHERE c.Company = v_company AND c.RefAsset = p_asset;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'برای دارایی انتخابی ظرفیت برآوردی وارد نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('ass.timesheet', v_company, ARRAY[p_asset::text], p_version);
    CREATE TEMP TABLE Tmp_Ass_TimeSheet ON COMMIT DROP AS
    SELECT (l ->> 'RefCostCenter')::integer AS RefCostCenter, (l ->> 'RefProject')::integer AS RefProject,
           coalesce(nullif(replace(l ->> 'Value', ',', ''), ''), '0')::numeric(19, 4) AS Value
      FROM jsonb_array_elements(coalesce(p_lines, '[]'::jsonb)) l;
    IF EXISTS (SELECT 1 FROM Tmp_Ass_TimeSheet WHERE Value < 0) THEN
        RAISE EXCEPTION '%', 'مقدار منفی مجاز نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce((SELECT sum(Value) FROM Tmp_Ass_TimeSheet), 0) = 0 THEN
        RAISE EXCEPTION '%', 'لطفا ' || CASE WHEN v_base = 1 THEN 'زمان فعالیت' ELSE 'ظرفیت تولید' END || ' را وارد کنيد.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Ass_TimeSheet t
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Ass_CostCenterProject l WHERE l.Company = v_company
                                     AND l.RefCostCenter = t.RefCostCenter AND l.RefProject = t.RefProject)) THEN
        RAISE EXCEPTION '%', 'فعالیت به مرکز هزینه مرتبط نیست.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Ass_TimeSheet s USING Tmp_Ass_TimeSheet t
     WHERE s.Company = v_company AND s.RefAsset = p_asset AND s.Year = p_year AND s.Month = p_month
       AND s.RefCostCenter = t.RefCostCenter AND s.RefProject = t.RefProject AND t.Value = 0;
    FOR v_line IN SELECT * FROM Tmp_Ass_TimeSheet WHERE Value > 0 LOOP
        UPDATE Tbl_Ass_TimeSheet s SET Value = v_line.Value
         WHERE s.Company = v_company AND s.RefAsset = p_asset AND s.Year = p_year AND s.Month = p_month
           AND s.RefCostCenter = v_line.RefCostCenter AND s.RefProject = v_line.RefProject;
        IF NOT FOUND THEN
            INSERT INTO Tbl_Ass_TimeSheet (Company, RecNo, RefAsset, RefCostCenter, RefProject, Year, Month, Value)
            VALUES (v_company, Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_TimeSheet'), p_asset,
                    v_line.RefCostCenter, v_line.RefProject, p_year, p_month, v_line.Value);
        END IF;
    END LOOP;
    DROP TABLE Tmp_Ass_TimeSheet;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveTimeSheet(integer, integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveTimeSheet(integer, integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveTimeSheet IS
    'Saves one asset''s time sheet of a month under right 3647, refused once the month is posted. Called by TForm_Ass_TimeSheet.';
