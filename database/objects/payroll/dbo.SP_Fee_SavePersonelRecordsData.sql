-- The fixed personnel-records workbook (right 769, and 693 of a new record; 665 where a relative or an
-- address is added): p_rows an array of {"Row": sheet row, "Person": personnel code, "Data": [the 52
-- texts of columns B to BA]}. Each field goes where Tbl_Fee_PersonelRecordsFields says: a group of
-- fields with any value becomes one new relative, one new address, or one new record of its personnel
-- form (through dbo.SP_Fee_SaveFormRecord, so every rule of the form's save holds; a coding by its code).
-- A row is stored whole or not at all, under a savepoint of its own: each refused row is returned with its
-- sheet row and the reason, naming the group and, for a field that finds no place, its column.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePersonelRecordsData(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_relations constant text[] := ARRAY['پدر', 'مادر', 'همسر', 'فرزند دختر', 'فرزند پسر', 'خواهر', 'برادر'];
    v_settings jsonb;
    v_row jsonb;
    v_data jsonb;
    v_person text;
    v_group record;
    v_field record;
    v_form integer;
    v_form_title text;
    v_item integer;
    v_values jsonb;
    v_relation integer;
    v_text text;
    v_cells jsonb;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 769);
    PERFORM Main.Fun_RequireRight(p_company, 693);
    IF jsonb_typeof(coalesce(p_rows, '[]')) <> 'array' THEN
        RAISE EXCEPTION 'the rows are not an array' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT to_jsonb(s) INTO v_settings FROM Main.Tbl_SystemManager s WHERE s.Company = p_company;
    v_settings := coalesce(v_settings, '{}');
    FOR v_row IN SELECT r FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS r LOOP
        SheetRow := (v_row ->> 'Row')::integer;
        v_person := btrim(coalesce(v_row ->> 'Person', ''));
        v_data := CASE WHEN jsonb_typeof(v_row -> 'Data') = 'array' THEN v_row -> 'Data' ELSE '[]' END;
        IF v_person = '' THEN
            ErrorText := ' : وارد کردن کد پرسنلی  ضروری میباشد';
            RETURN NEXT;
            CONTINUE;
        END IF;
        BEGIN
            PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_person FOR UPDATE;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'پرسنل با کد % وجود ندارد', v_person;
            END IF;
            IF NOT EXISTS (SELECT 1 FROM jsonb_array_elements_text(v_data) t WHERE btrim(t) <> '') THEN
                RAISE EXCEPTION 'هیچ اطلاعاتی برای ثبت وارد نشده است';
            END IF;
            FOR v_group IN
                SELECT f.GroupNo, min(f.GroupCaption) AS Caption, min(f.Target) AS Target,
                       min(f.FormSetting) AS FormSetting, min(f.RefForm) AS RefForm,
                       min(f.GroupItemSetting) AS GroupItemSetting
                  FROM Tbl_Fee_PersonelRecordsFields f
                 WHERE btrim(coalesce(v_data ->> (f.Field - 1), '')) <> ''
                 GROUP BY f.GroupNo ORDER BY f.GroupNo
            LOOP
                -- The cells of the group, each with its column letter (B is field 1).
                SELECT jsonb_agg(jsonb_build_object(
                           'field', f.Field,
                           'letter', CASE WHEN f.Field < 26 THEN chr(65 + f.Field)
                                          ELSE chr(64 + f.Field / 26) || chr(65 + f.Field % 26) END,
                           'caption', f.Caption, 'tablecolumn', f.TableColumn, 'itemsetting', f.ItemSetting,
                           'matchname', f.MatchName, 'value', btrim(coalesce(v_data ->> (f.Field - 1), ''))))
                  INTO v_cells
                  FROM Tbl_Fee_PersonelRecordsFields f
                 WHERE f.GroupNo = v_group.GroupNo;

                IF v_group.Target = 'family' THEN
                    PERFORM Main.Fun_RequireRight(p_company, 665);
                    v_text := (SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'IndexFamilyType');
                    v_relation := CASE WHEN v_text ~ '^[0-6]$' THEN v_text::integer
                                       ELSE array_position(c_relations, v_text) - 1 END;
                    IF v_relation IS NULL THEN
                        RAISE EXCEPTION '%: نسبت «%» نامعتبر است؛ کد 0 تا 6 یا یکی از پدر، مادر، همسر، فرزند دختر، فرزند پسر، خواهر، برادر وارد شود',
                            v_group.Caption, coalesce(v_text, '');
                    END IF;
                    IF coalesce((SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'FirstName'), '') = ''
                       OR coalesce((SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'LastName'), '') = '' THEN
                        RAISE EXCEPTION '%: نام و نام خانوادگی وارد نشده است', v_group.Caption;
                    END IF;
                    IF length((SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'FirstName')) > 20
                       OR length((SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'LastName')) > 30 THEN
                        RAISE EXCEPTION '%: نام حداکثر 20 و نام خانوادگی حداکثر 30 حرف است', v_group.Caption;
                    END IF;
                    v_text := (SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'BirthDate');
                    IF coalesce(v_text, '') <> '' AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_text), false) THEN
                        RAISE EXCEPTION '%: تاریخ تولد «%» نامعتبر است', v_group.Caption, v_text;
                    END IF;
                    IF v_relation = 0 AND EXISTS (SELECT 1 FROM Tbl_Fee_PersonelFamily WHERE Company = p_company
                                                     AND PersonelCode = v_person AND IndexFamilyType = 0) THEN
                        RAISE EXCEPTION '%: برای پرسنل مورد نظر پدر معرفی شده است.', v_group.Caption;
                    END IF;
                    INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName,
                                                        LastName, BirthDate)
                    SELECT p_company, v_person,
                           coalesce((SELECT max(RowNo) FROM Tbl_Fee_PersonelFamily
                                      WHERE Company = p_company AND PersonelCode = v_person), 0) + 1,
                           v_relation, max(Value) FILTER (WHERE TableColumn = 'FirstName'),
                           max(Value) FILTER (WHERE TableColumn = 'LastName'),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'BirthDate'), '')
                      FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text);

                ELSIF v_group.Target = 'address' THEN
                    PERFORM Main.Fun_RequireRight(p_company, 665);
                    v_text := (SELECT Value FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE TableColumn = 'CityCode');
                    IF coalesce(v_text, '') = '' THEN
                        RAISE EXCEPTION '%: شهر وارد نشده است', v_group.Caption;
                    ELSIF v_text !~ '^[0-9]{1,9}$' OR NOT EXISTS (SELECT 1 FROM Tbl_Main_Geography
                                                                   WHERE Company = p_company AND Parent = v_text::integer) THEN
                        RAISE EXCEPTION '%: شهر «%» نامعتبر می باشد', v_group.Caption, v_text;
                    END IF;
                    SELECT format('%s: ستون %s «%s» %s', v_group.Caption, c.Letter, c.Caption,
                                  CASE WHEN c.TableColumn IN ('Address', 'EMail')
                                       THEN format('حداکثر %s حرف است', CASE c.TableColumn WHEN 'Address' THEN 100 ELSE 60 END)
                                       ELSE format('تنها رقم و حداکثر %s رقم است',
                                                   CASE c.TableColumn WHEN 'CellPhone' THEN 11 ELSE 10 END) END)
                      INTO v_text
                      FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text)
                     WHERE c.Value <> '' AND CASE c.TableColumn
                               WHEN 'Address' THEN length(c.Value) > 100
                               WHEN 'EMail' THEN length(c.Value) > 60
                               WHEN 'CellPhone' THEN c.Value !~ '^[0-9]{1,11}$'
                               WHEN 'CityCode' THEN false
                               ELSE c.Value !~ '^[0-9]{1,10}$' END
                     ORDER BY c.Field LIMIT 1;
                    IF FOUND THEN
                        RAISE EXCEPTION '%', v_text;
                    END IF;
                    INSERT INTO Tbl_Fee_PersonelAddress (Company, PersonelCode, RowNo, IndexAddressType, CityCode,
                                                         Address, PostalCode, TelePhone, CellPhone, TeleFax, EMail)
                    SELECT p_company, v_person,
                           coalesce((SELECT max(RowNo) FROM Tbl_Fee_PersonelAddress
                                      WHERE Company = p_company AND PersonelCode = v_person), 0) + 1, 0,
                           max(Value) FILTER (WHERE TableColumn = 'CityCode')::integer,
                           nullif(max(Value) FILTER (WHERE TableColumn = 'Address'), ''),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'PostalCode'), ''),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'TelePhone'), ''),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'CellPhone'), ''),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'TeleFax'), ''),
                           nullif(max(Value) FILTER (WHERE TableColumn = 'EMail'), '')
                      FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text);

                ELSE
                    -- The group's form: by its setting, its number, or the form that holds the setting's item.
                    v_form := CASE
                        WHEN v_group.FormSetting IS NOT NULL THEN
                            nullif(v_settings ->> lower(v_group.FormSetting), '')::integer
                        WHEN v_group.RefForm IS NOT NULL THEN v_group.RefForm
                        ELSE (SELECT min(i.RefForm) FROM Main.Tbl_FormItems i
                               WHERE i.Company = p_company
                                 AND i.RefBehoof = nullif(v_settings ->> lower(v_group.GroupItemSetting), '')::integer)
                        END;
                    SELECT ctTitle INTO v_form_title FROM Main.Tbl_CodingTypes
                     WHERE ID = v_form AND ctSystem = p_company AND ctType = 1;
                    IF NOT FOUND THEN
                        RAISE EXCEPTION '%: %', v_group.Caption, CASE
                            WHEN v_group.FormSetting IS NOT NULL THEN
                                'فرآیند این سوابق در تنظیمات سیستم (حقوق و دستمزد) انتخاب نشده است'
                            WHEN v_group.RefForm IS NOT NULL THEN
                                format('فرم این سوابق (شماره %s) در فرم های پرسنلی تعریف نشده است', v_group.RefForm)
                            ELSE 'عامل مشاغل بیمه ای در تنظیمات سیستم انتخاب نشده یا در هیچ فرم پرسنلی نیست' END;
                    END IF;
                    v_values := '{}';
                    FOR v_field IN SELECT * FROM jsonb_to_recordset(v_cells) AS c(field integer, letter text, caption text, tablecolumn text, itemsetting text, matchname text, value text) WHERE Value <> '' ORDER BY Field LOOP
                        v_item := NULL;
                        IF v_field.ItemSetting IS NOT NULL THEN
                            SELECT i.RefBehoof INTO v_item FROM Main.Tbl_FormItems i
                             WHERE i.Company = p_company AND i.RefForm = v_form
                               AND i.RefBehoof = nullif(v_settings ->> lower(v_field.ItemSetting), '')::integer;
                        END IF;
                        IF v_item IS NULL THEN
                            SELECT i.RefBehoof INTO v_item FROM Main.Tbl_FormItems i
                              JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
                             WHERE i.Company = p_company AND i.RefForm = v_form
                               AND regexp_replace(translate(b.FarsiBehoof, 'يكۀة', 'یکهه'), '[\s\u200c]', '', 'g')
                                   = regexp_replace(translate(coalesce(v_field.MatchName, v_field.Caption), 'يكۀة', 'یکهه'),
                                                    '[\s\u200c]', '', 'g')
                             ORDER BY i.fOrder, i.ID LIMIT 1;
                        END IF;
                        IF v_item IS NULL THEN
                            RAISE EXCEPTION '%: ستون % «%» در فرم «%» عاملی ندارد', v_group.Caption, v_field.Letter,
                                v_field.Caption, v_form_title;
                        END IF;
                        v_values := v_values || jsonb_build_object(v_item::text, v_field.Value);
                    END LOOP;
                    BEGIN
                        PERFORM dbo.SP_Fee_SaveFormRecord(p_company, v_form, v_person, NULL,
                                                          dbo.Fun_Fee_FormImportValues(p_company, v_form, v_values));
                    EXCEPTION WHEN OTHERS THEN
                        RAISE EXCEPTION '%: %', v_group.Caption, SQLERRM;
                    END;
                END IF;
            END LOOP;
        EXCEPTION WHEN OTHERS THEN
            ErrorText := ' : ' || SQLERRM;
            RETURN NEXT;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePersonelRecordsData(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SavePersonelRecordsData(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePersonelRecordsData IS
    'Stores the rows of the fixed personnel-records workbook in relatives, addresses and form records, each row whole or refused with its reason. Called by the personnel records import.';
