-- Saves a time-card template of the session's company whole, in the caller's transaction, for users with
-- right 642: p_fields [{FieldName, Priority, IsActive, Start, Length, ExcelColumnNo}] replace its fields
-- (0 or an empty position reads as none; a field sent is one of the catalogue, dbo.Fun_Fee_TimeCardCatalog,
-- or one the template holds; its title and type are the catalogue's). Priorities are 1, 2, ... each once.
-- The title, the separated flag and its one character (none when not separated) go on every row. Template
-- 0, which text files are read with, must keep the worked days "P100" active: otherwise nothing is saved.
-- p_version: the version of the template ('fee.timecard') its window read, null when it read none stored; a
-- template changed, made or deleted since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveTimeCardTemplate(integer, integer, integer, varchar, boolean, varchar, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveTimeCardTemplate(p_company integer, p_system integer,
                                                          p_template integer, p_name varchar,
                                                          p_separated boolean, p_separator varchar,
                                                          p_fields jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, 642);
    IF p_system IS DISTINCT FROM 1 OR p_template IS NULL OR p_template NOT BETWEEN 0 AND 255 THEN
        RAISE EXCEPTION 'شماره قالب باید بین 0 تا 255 باشد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_separated, false) AND length(coalesce(p_separator, '')) > 1 THEN
        RAISE EXCEPTION 'جدا کننده باید یک حرف باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_typeof(p_fields) IS DISTINCT FROM 'array' OR jsonb_array_length(p_fields) = 0 THEN
        RAISE EXCEPTION 'قالب فیلدی ندارد.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Serialises two saves of one template.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_SetupTimeCard'), p_company * 256 + p_template);
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Fee_SetupTimeCard WHERE Company = p_company
                                            AND IndexSoftware = p_system AND TemplateNo = p_template) THEN
        PERFORM Main.SP_CheckRecordVersion('fee.timecard', p_company, ARRAY[p_system::text, p_template::text],
                                           p_version);
    END IF;

    CREATE TEMP TABLE Tmp_Fee_TimeCardFields ON COMMIT DROP AS
    SELECT f ->> 'FieldName' AS FieldName,
           (f ->> 'Priority')::integer AS Priority,
           coalesce((f ->> 'IsActive')::boolean, false) AS IsActive,
           nullif((f ->> 'Start')::integer, 0) AS Start,
           nullif((f ->> 'Length')::integer, 0) AS Length,
           nullif((f ->> 'ExcelColumnNo')::integer, 0) AS ExcelColumnNo,
           coalesce(c.Caption, s.Caption) AS Caption,
           coalesce(c.IndexInType, s.IndexInType) AS IndexInType
      FROM jsonb_array_elements(p_fields) f
      LEFT JOIN dbo.Fun_Fee_TimeCardCatalog(p_company) c ON c.FieldName = f ->> 'FieldName'
      LEFT JOIN Tbl_Fee_SetupTimeCard s ON s.Company = p_company AND s.IndexSoftware = p_system
                                       AND s.TemplateNo = p_template AND s.FieldName = f ->> 'FieldName';
    SELECT FieldName INTO v_bad FROM Tmp_Fee_TimeCardFields WHERE Caption IS NULL LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'فیلد ' || coalesce(v_bad, '') || ' در عوامل کارت ساعت زنی نیست.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Fee_TimeCardFields GROUP BY FieldName HAVING count(*) > 1)
       OR EXISTS (SELECT 1 FROM Tmp_Fee_TimeCardFields GROUP BY Priority HAVING count(*) > 1)
       OR EXISTS (SELECT 1 FROM Tmp_Fee_TimeCardFields WHERE Priority IS NULL OR Priority < 1
                     OR Start < 1 OR Length < 1 OR ExcelColumnNo < 1) THEN
        RAISE EXCEPTION 'اولویت و مکان فیلدهای قالب معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_template = 0 AND NOT EXISTS (SELECT 1 FROM Tmp_Fee_TimeCardFields WHERE FieldName = 'P100' AND IsActive) THEN
        RAISE EXCEPTION 'قالب مبنا (صفر) باید دارای عامل کارکرد ماهانه باشد' USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM Tbl_Fee_SetupTimeCard s
     WHERE s.Company = p_company AND s.IndexSoftware = p_system AND s.TemplateNo = p_template
       AND NOT EXISTS (SELECT 1 FROM Tmp_Fee_TimeCardFields f WHERE f.FieldName = s.FieldName);
    INSERT INTO Tbl_Fee_SetupTimeCard AS s (Company, IndexSoftware, TemplateNo, TemplateName, IsSaparator,
                                            Saparator, Priority, IsActive, Caption, FieldName, IndexInType,
                                            Start, Length, ExcelColumnNo)
    SELECT p_company, p_system, p_template, btrim(coalesce(p_name, '')), coalesce(p_separated, false),
           CASE WHEN coalesce(p_separated, false) THEN coalesce(p_separator, '') ELSE '' END,
           f.Priority, f.IsActive, f.Caption, f.FieldName, f.IndexInType, f.Start, f.Length, f.ExcelColumnNo
      FROM Tmp_Fee_TimeCardFields f
    ON CONFLICT (Company, IndexSoftware, TemplateNo, FieldName) DO UPDATE
       SET TemplateName = EXCLUDED.TemplateName, IsSaparator = EXCLUDED.IsSaparator,
           Saparator = EXCLUDED.Saparator, Priority = EXCLUDED.Priority, IsActive = EXCLUDED.IsActive,
           Caption = EXCLUDED.Caption, IndexInType = EXCLUDED.IndexInType, Start = EXCLUDED.Start,
           Length = EXCLUDED.Length, ExcelColumnNo = EXCLUDED.ExcelColumnNo;
    DROP TABLE Tmp_Fee_TimeCardFields;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveTimeCardTemplate(integer, integer, integer, varchar, boolean, varchar, jsonb,
                                                        bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveTimeCardTemplate(integer, integer, integer, varchar, boolean, varchar, jsonb,
                                                           bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveTimeCardTemplate IS
    'Saves a time-card template whole (right 642; template 0 keeps P100 active). Called by the template window.';
