-- Replaces a person's time sheet of a month and cost kind (p_kind 1 salary, 2 bonus, 3 years of service,
-- 4 leave) by p_rows, in the caller's transaction: a jsonb array of {BehoofCode, RNCostCenter,
-- RNGroupCostFormal, RNProject, RNGroupProjectFormal, Input, Cent, Hour, Minute, Amount}, item 0 the fixed
-- items' shared row. Input says what the share was given in: "C" (the default) Cent percent, "T" Hour and
-- Minute, "A" Amount rials; the server completes the other values from it with the item's amount and time
-- base (dbo.Fun_Fee_TimeSheetItems, dbo.Fun_Fee_TimeSheetConvert), so what a client sends besides the given
-- value is not taken. Needs right 727 and the session's own company. Refused, with nothing changed: a month
-- whose voucher of the kind is issued or being built; an item the person's sheet of the month does not have;
-- a share the conversion refuses (negative, above 100 %, rials above the item's amount, time without working
-- time); a row whose cost centre and activity do not staff the person in the month (Tbl_Fee_ProjectPersons;
-- for the kinds other than salary in any month of the year up to it); an item whose shares, rounded to two
-- decimals, do not make 100 ("جمع درصد تسهیم برای عامل ... صد درصد نمی شود."), the first such item named.
-- p_version: the version of the sheet ('fee.costproject') its window read, null when it read none stored; a
-- sheet changed, made or removed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveCostProject(integer, varchar, integer, integer, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveCostProject(p_company integer, p_person varchar, p_year integer,
                                                      p_month integer, p_kind integer, p_rows jsonb,
                                                      p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_item integer;
BEGIN
    PERFORM dbo.SP_Fee_TimeSheetRequire(p_company, 727, p_year, p_month, p_kind);
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرسنل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject h
                                         WHERE h.Company = p_company AND h.PersonelCode = p_person
                                           AND h.Year = p_year AND h.Month = p_month AND h.IndexKind = p_kind) THEN
        PERFORM Main.SP_CheckRecordVersion('fee.costproject', p_company,
                                           ARRAY[p_person::text, p_year::text, p_month::text, p_kind::text],
                                           p_version);
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Fee_Sheet, pg_temp.Tmp_Fee_Given, pg_temp.Tmp_Fee_Items;
    CREATE TEMP TABLE Tmp_Fee_Given ON COMMIT DROP AS
    SELECT coalesce(r."BehoofCode", 0) AS BehoofCode, r."RNCostCenter" AS RNCostCenter,
           coalesce(r."RNGroupCostFormal", 0) AS RNGroupCostFormal, r."RNProject" AS RNProject,
           coalesce(r."RNGroupProjectFormal", 0) AS RNGroupProjectFormal,
           CASE upper(coalesce(r."Input", 'C')) WHEN 'T' THEN 'T' WHEN 'A' THEN 'A' ELSE 'C' END AS Input,
           CASE upper(coalesce(r."Input", 'C'))
               WHEN 'T' THEN coalesce(r."Hour", 0)::numeric * 60 + coalesce(r."Minute", 0)
               WHEN 'A' THEN coalesce(r."Amount", 0) ELSE coalesce(r."Cent", 0) END AS Given
      FROM jsonb_to_recordset(coalesce(p_rows, '[]'::jsonb)) AS r("BehoofCode" integer, "RNCostCenter" integer,
           "RNGroupCostFormal" integer, "RNProject" integer, "RNGroupProjectFormal" integer, "Input" text,
           "Cent" numeric, "Hour" integer, "Minute" integer, "Amount" numeric);
    CREATE TEMP TABLE Tmp_Fee_Items ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Fee_TimeSheetItems(p_company, p_person, p_year, p_month, p_kind);
    SELECT g.BehoofCode INTO v_item FROM pg_temp.Tmp_Fee_Given g
     WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Items i WHERE i.BehoofCode = g.BehoofCode)
     ORDER BY g.BehoofCode LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'عامل ' || v_item || ' در تایم شیت ماه پرسنل ' || p_person || ' نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    CREATE TEMP TABLE Tmp_Fee_Sheet ON COMMIT DROP AS
    SELECT g.BehoofCode, g.RNCostCenter, g.RNGroupCostFormal, g.RNProject, g.RNGroupProjectFormal, c.Cent,
           c.Hour, c.Minute, c.Amount
      FROM pg_temp.Tmp_Fee_Given g
      JOIN pg_temp.Tmp_Fee_Items i ON i.BehoofCode = g.BehoofCode
     CROSS JOIN LATERAL dbo.Fun_Fee_TimeSheetConvert(g.Input, g.Given, i.Amount, i.TimeBase) c;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Sheet s WHERE s.Cent NOT BETWEEN 0 AND 100) THEN
        RAISE EXCEPTION 'درصد تسهیم باید بین صفر و صد باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Fee_Sheet s
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_ProjectPersons pp
                                   WHERE pp.Company = p_company AND pp.PersonelCode = p_person AND pp.Year = p_year
                                     AND (pp.Month = p_month OR (p_kind > 1 AND pp.Month < p_month))
                                     AND pp.RNCostCenter = s.RNCostCenter AND pp.RNProject = s.RNProject
                                     AND pp.RNGroupCostFormal = s.RNGroupCostFormal
                                     AND pp.RNGroupProjectFormal = s.RNGroupProjectFormal)) THEN
        RAISE EXCEPTION '%', 'پرسنل ' || p_person || ' در فعالیت انتخابی فعال نیست'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT s.BehoofCode, round(sum(s.Cent), 2) AS Total INTO v_bad FROM pg_temp.Tmp_Fee_Sheet s
     GROUP BY s.BehoofCode HAVING round(sum(s.Cent), 2) <> 100 ORDER BY s.BehoofCode LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'جمع درصد تسهیم برای عامل ' || v_bad.BehoofCode || ' صد درصد نمی شود. ('
                             || trim_scale(v_bad.Total) || ' درصد).مربوط به پرسنل ' || p_person
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Fee_HeadCostProject h
     WHERE h.Company = p_company AND h.PersonelCode = p_person AND h.Year = p_year AND h.Month = p_month
       AND h.IndexKind = p_kind;
    INSERT INTO Tbl_Fee_HeadCostProject (Company, PersonelCode, Year, Month, IndexKind, BehoofCode)
    SELECT DISTINCT p_company, p_person, p_year, p_month, p_kind, s.BehoofCode FROM pg_temp.Tmp_Fee_Sheet s;
    INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, RNGroupCostFormal,
                                           RNGroupProjectFormal, Cent, Hour, Minute, Amount)
    SELECT p_company, h.RecNo, s.RNCostCenter, s.RNProject, s.RNGroupCostFormal, s.RNGroupProjectFormal, s.Cent,
           s.Hour, s.Minute, s.Amount
      FROM pg_temp.Tmp_Fee_Sheet s
      JOIN Tbl_Fee_HeadCostProject h ON h.Company = p_company AND h.PersonelCode = p_person AND h.Year = p_year
                                    AND h.Month = p_month AND h.IndexKind = p_kind AND h.BehoofCode = s.BehoofCode
     WHERE s.Cent > 0;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveCostProject(integer, varchar, integer, integer, integer, jsonb, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveCostProject(integer, varchar, integer, integer, integer, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveCostProject IS
    'Replaces a person''s time sheet of a month and kind; the contract is in the file''s head. Called by the time-sheet window.';
