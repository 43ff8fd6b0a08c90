-- Saves one record of a user-defined personnel form in the caller's one transaction: p_values, an object of
-- item code to text, holds the record's values (a coding or score item left empty is not written, so an
-- edited record keeps its earlier value). p_recgroup null makes a new record (right 693), whose number
-- comes from the key counter; otherwise that record is changed (694). p_person is null for a standalone
-- form. Every rule is held here: the items belong to the form, values have their kind's form, required
-- items and the base date are given, no two records of a person share a base date (but on a form that
-- keeps aggregate scores), the latest period a decree stands on changes only in its end and note, and on
-- the insurance form the work period is checked and written, with the
-- person's start, end and active flag, in this same transaction; the running scores of the record and the
-- later ones are counted again. A record in use (dbo.Fun_Fee_FormRecordUse) is not changed, and on the
-- family form a person has one father. Saves of one person's form run one after the other. A change
-- carries p_version, the version of the record ('fee.formrecord') its window read; one changed since is
-- refused (SQLSTATE TV001). Returns the record's number.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveFormRecord(integer, integer, varchar, integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveFormRecord(p_company integer, p_form integer, p_person varchar,
                                                     p_recgroup integer, p_values jsonb,
                                                     p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_empty_date constant text := '    /  /  ';
    v_new constant boolean := p_recgroup IS NULL;
    v_person varchar := nullif(btrim(p_person), '');
    v_standalone boolean;
    v_base_item integer;
    v_insurance_form integer;
    v_group integer := p_recgroup;
    v_item record;
    v_value text;
    v_base text;
    v_aggregation boolean;
    v_key text;
    v_start text;
    v_is_start boolean;
    v_old_base text;
    v_family_form integer;
    v_relation text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_new THEN 693 ELSE 694 END);
    SELECT coalesce(ctStandalone, 0) = 1 INTO v_standalone
      FROM Main.Tbl_CodingTypes WHERE ID = p_form AND ctSystem = p_company AND ctType = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرم مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_standalone THEN
        v_person := NULL;
    ELSIF v_person IS NULL
          OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_person) THEN
        RAISE EXCEPTION 'پرسنل مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF jsonb_typeof(coalesce(p_values, '{}')) <> 'object' THEN
        RAISE EXCEPTION 'the values are not an object of item codes' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM dbo.SP_Fee_LockFormRecord(p_company, p_form, v_person, p_recgroup);
    IF NOT v_new THEN
        PERFORM Main.SP_CheckRecordVersion('fee.formrecord', p_company, ARRAY[p_recgroup::text], p_version);
        v_key := dbo.Fun_Fee_FormRecordUse(p_company, p_form, v_person, p_recgroup);
        IF v_key IS NOT NULL THEN
            RAISE EXCEPTION '%', v_key USING ERRCODE = 'restrict_violation';
        END IF;
    END IF;
    FOR v_key IN SELECT jsonb_object_keys(p_values) LOOP
        IF v_key !~ '^[0-9]+$' OR NOT EXISTS (SELECT 1 FROM Main.Tbl_FormItems
                                               WHERE Company = p_company AND RefForm = p_form
                                                 AND RefBehoof = v_key::integer) THEN
            RAISE EXCEPTION 'عامل % در این فرم نیست.', v_key USING ERRCODE = 'invalid_parameter_value';
        END IF;
    END LOOP;
    SELECT FeeBaseDate, FeeInsuranceForm, FeeFamilyForm INTO v_base_item, v_insurance_form, v_family_form
      FROM Main.Tbl_SystemManager WHERE Company = p_company;
    v_aggregation := EXISTS (
        SELECT 1 FROM Main.Tbl_FormItems i
          JOIN Tbl_Fee_BehoofDetail d ON d.Company = i.Company AND d.BehoofCode = i.RefBehoof
         WHERE i.Company = p_company AND i.RefForm = p_form AND d.AggregationScore = 1
           AND coalesce(btrim(i.FormulMerge), '') <> '');

    -- The checks, item by item in the form's order, on the value the record will hold.
    FOR v_item IN
        SELECT i.RefBehoof, i.fMandatory, b.FarsiBehoof, coalesce(b.INTypeIndex, 0) AS Kind, b.LinkedCodingTable,
               p_values ->> i.RefBehoof::text AS Given,
               (SELECT o.Data FROM Main.Tbl_FormsObjectData o
                 WHERE o.Company = p_company AND o.RecGroup = p_recgroup AND o.RefBehoof = i.RefBehoof) AS Stored
          FROM Main.Tbl_FormItems i
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
         WHERE i.Company = p_company AND i.RefForm = p_form
         ORDER BY i.fOrder, i.ID
    LOOP
        v_value := btrim(coalesce(v_item.Given, v_item.Stored, ''));
        IF v_item.Kind IN (7, 11) AND v_value = '' THEN
            v_value := btrim(coalesce(v_item.Stored, ''));
        END IF;
        IF v_item.RefBehoof = v_base_item THEN
            IF v_value IN ('', '/  /') THEN
                RAISE EXCEPTION 'لطفاً تاریخ اجرا را وارد نمائید' USING ERRCODE = 'check_violation';
            ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_value), false) THEN
                RAISE EXCEPTION 'تاریخ اجرا نامعتبر میباشد .' USING ERRCODE = 'check_violation';
            END IF;
            v_base := v_value;
        END IF;
        IF v_value IN ('', '/  /') OR (v_item.Kind = 10 AND v_value = '0') THEN
            IF v_item.fMandatory = 1 AND v_item.Kind BETWEEN 1 AND 11 AND v_item.Kind <> 10 THEN
                RAISE EXCEPTION 'لطفا % را وارد کنيد.', v_item.FarsiBehoof USING ERRCODE = 'check_violation';
            END IF;
            CONTINUE;
        END IF;
        IF v_item.Kind BETWEEN 1 AND 6 AND v_value !~ '^-?[0-9]+(\.[0-9]+)?$' THEN
            RAISE EXCEPTION 'مقدار % عدد نیست.', v_item.FarsiBehoof USING ERRCODE = 'check_violation';
        ELSIF v_item.Kind = 9 AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_value), false) THEN
            RAISE EXCEPTION 'تاریخ % نامعتبر است.', v_item.FarsiBehoof USING ERRCODE = 'check_violation';
        ELSIF v_item.Kind = 10 AND v_value <> '1' THEN
            RAISE EXCEPTION 'مقدار % تنها 0 یا 1 است.', v_item.FarsiBehoof USING ERRCODE = 'check_violation';
        ELSIF v_item.Kind = 13 AND v_value !~ '^[A-Za-z0-9+/=\r\n]+$' THEN
            RAISE EXCEPTION 'تصویر % خوانا نیست.', v_item.FarsiBehoof USING ERRCODE = 'check_violation';
        ELSIF v_item.Kind IN (7, 11) AND (v_value !~ '^[0-9]+$' OR NOT dbo.Fun_Fee_FormChoiceExists(
                  p_company, v_item.LinkedCodingTable, v_value::bigint, v_item.Kind)) THEN
            RAISE EXCEPTION 'گزینه انتخاب شده برای % وجود ندارد.', v_item.FarsiBehoof
                USING ERRCODE = 'foreign_key_violation';
        END IF;
    END LOOP;

    IF v_base IS NOT NULL AND v_person IS NOT NULL AND NOT v_aggregation AND EXISTS (
        SELECT 1 FROM Main.Tbl_FormsObjectData o
         WHERE o.Company = p_company AND o.RefForm = p_form AND o.RefRecNo = v_person
           AND o.RefBehoof = v_base_item AND btrim(o.Data) = v_base
           AND o.RecGroup IS DISTINCT FROM p_recgroup) THEN
        RAISE EXCEPTION 'تاریخ اجرا تکراری است' USING ERRCODE = 'unique_violation';
    END IF;

    -- On the family form a person has one father: the relation whose coding has the code 0, which the
    -- form's first coding item chooses, is held by no other record of the person.
    IF p_form = v_family_form AND v_person IS NOT NULL THEN
        SELECT btrim(coalesce(p_values ->> i.RefBehoof::text, (SELECT o.Data FROM Main.Tbl_FormsObjectData o
                   WHERE o.Company = p_company AND o.RecGroup = p_recgroup AND o.RefBehoof = i.RefBehoof), ''))
          INTO v_relation
          FROM Main.Tbl_FormItems i
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
         WHERE i.Company = p_company AND i.RefForm = p_form AND b.INTypeIndex = 7
         ORDER BY i.fOrder, i.ID LIMIT 1;
        IF v_relation ~ '^[0-9]{1,18}$'
           AND EXISTS (SELECT 1 FROM Main.Tbl_Codings c WHERE c.ID = v_relation::bigint AND c.cCode = 0)
           AND EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData o
                         JOIN Tbl_Fee_BehoofMaster b ON b.Company = o.Company AND b.BehoofCode = o.RefBehoof
                        WHERE o.Company = p_company AND o.RefForm = p_form AND o.RefRecNo = v_person
                          AND b.INTypeIndex = 7 AND btrim(o.Data) = v_relation
                          AND o.RecGroup IS DISTINCT FROM p_recgroup) THEN
            RAISE EXCEPTION 'تنها یک پدر برای شخص قابل تعریف است' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;

    -- The latest period that a decree stands on changes only in its end and its note.
    IF NOT v_new AND p_form = v_insurance_form AND v_person IS NOT NULL THEN
        PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_person FOR UPDATE;
        SELECT e.SDate INTO v_start FROM Tbl_Fee_EffectiveDate e
         WHERE e.Company = p_company AND e.PersonelCode = v_person AND e.RecGroup = p_recgroup;
        IF FOUND AND dbo.Fun_Fee_PeriodHasFiat(p_company, v_person, v_start) THEN
            SELECT b.FarsiBehoof, i.RefBehoof = w.StartItem INTO v_key, v_is_start
              FROM Main.Tbl_FormItems i
              JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
             CROSS JOIN dbo.Fun_Fee_WorkPeriodItems(p_company, p_form) w
             WHERE i.Company = p_company AND i.RefForm = p_form AND p_values ? i.RefBehoof::text
               AND i.RefBehoof IS DISTINCT FROM w.EndItem AND i.RefBehoof IS DISTINCT FROM w.NoteItem
               AND coalesce(b.INTypeIndex, 0) <> 12
               AND NOT (b.INTypeIndex IN (7, 11) AND btrim(coalesce(p_values ->> i.RefBehoof::text, '')) = '')
               AND btrim(coalesce(p_values ->> i.RefBehoof::text, '')) IS DISTINCT FROM btrim(coalesce(
                       (SELECT o.Data FROM Main.Tbl_FormsObjectData o WHERE o.Company = p_company
                           AND o.RecGroup = p_recgroup AND o.RefBehoof = i.RefBehoof), ''))
             ORDER BY i.RefBehoof = w.StartItem DESC, i.fOrder, i.ID LIMIT 1;
            IF v_is_start THEN
                RAISE EXCEPTION 'بدلیل وجود حکم تاریخ شروع قابل تغییر نیست' USING ERRCODE = 'check_violation';
            ELSIF FOUND THEN
                RAISE EXCEPTION 'بدلیل وجود حکم تنها تاریخ پایان کار و شرح قابل تغییر است (%)', v_key
                    USING ERRCODE = 'check_violation';
            END IF;
        END IF;
    END IF;

    IF v_new THEN
        v_group := Main.SP_GeneratePK(p_company, 'Main', 'Tbl_FormsObjectData');
    ELSE
        SELECT btrim(o.Data) INTO v_old_base FROM Main.Tbl_FormsObjectData o
         WHERE o.Company = p_company AND o.RecGroup = p_recgroup AND o.RefBehoof = v_base_item;
    END IF;
    -- This function holds the table's rules itself (the rights above, one record's rows).
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', true);
    INSERT INTO Main.Tbl_FormsObjectData AS o (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)
    SELECT p_company, p_form, i.RefBehoof, v_person, v_group,
           CASE WHEN b.INTypeIndex = 12 THEN NULL ELSE p_values ->> i.RefBehoof::text END
      FROM Main.Tbl_FormItems i
      JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
     WHERE i.Company = p_company AND i.RefForm = p_form
       AND (p_values ? i.RefBehoof::text OR (v_new AND b.INTypeIndex = 12))
       AND NOT (b.INTypeIndex IN (7, 11) AND btrim(coalesce(p_values ->> i.RefBehoof::text, '')) = '')
    ON CONFLICT (Company, RecGroup, RefBehoof) DO UPDATE SET Data = EXCLUDED.Data;
    PERFORM Main.SP_SwitchRule('TableRights.main.tbl_formsobjectdata', false);

    IF p_form = v_insurance_form AND v_person IS NOT NULL THEN
        PERFORM dbo.SP_Fee_KeepWorkPeriod(p_company, p_form, v_person, v_group, v_new);
    END IF;
    -- The running scores of this record and the later ones, from the earlier of its old and new dates.
    PERFORM dbo.SP_Fee_RecountFormAggregates(p_company, p_form, v_person,
                                             least(v_base, nullif(v_old_base, '')));
    RETURN v_group;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveFormRecord(integer, integer, varchar, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveFormRecord(integer, integer, varchar, integer, jsonb, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveFormRecord IS
    'Saves a record of a user-defined personnel form with every rule, the work period of the insurance form included; returns its RecGroup. Called by the personnel forms frame.';
