-- Saves the structure of a user's sale form of the session's company (right 3074) in the caller's
-- transaction: its settings (p_settings: column name to value, only the structure's columns) and the
-- inventory kinds whose warehouses it may use (p_kinds, RecNo of the company's inventory kinds); CodeKind
-- follows them (Sal.Trg_Sal_DetailForm_Rules). A form that names a warehouse needs at least one kind. The
-- customer's credit is weighed on sale invoices only (Sal.Fun_CheckCreditCustomerOnDocumentSaving), so a
-- credit control time is refused on a form of another kind rather than kept and never applied. p_version:
-- the version of the form ('sal.form', its structure and kinds included) the window read; a form changed
-- since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveSetupForm(integer, integer, jsonb, integer[]);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSetupForm(p_company integer, p_recno integer, p_settings jsonb,
                                                p_kinds integer[], p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_flags constant text[] := ARRAY[
        'cellar', 'dcellar', 'costcenter', 'receiptmethod', 'dreceiptmethod', 'coninfo', 'prereceipt', 'serial',
        'objectinv', 'cellarinv', 'saleinv', 'rsvinv', 'treaty', 'dproject', 'flowinv', 'modifyamount',
        'addbelong', 'recieveinfo', 'amount', 'externalsale', 'transinfo', 'transaddress', 'customerbill',
        'packing', 'deliveryschedule', 'dsalemethod', 'ddeliverysite', 'tolerance', 'noduplicateobject',
        'multiuse', 'interim', 'conf', 'warning', 'barcode', 'rejectdes', 'nodetection', 'dayno',
        'datedetection', 'extant', 'attach', 'rqstobject', 'rowserial', 'customeraccount', 'codespecial',
        'dsalecenter', 'usealldocementlist', 'usedeliverystatus', 'usesupplier', 'usesupplierasformal',
        'recivevoucher'];
    -- Each chooser's values.
    c_choices constant jsonb := '{"startcolumn": [3, 8], "dscruple": [0, 2], "basescruple": [0, 2],
        "templateno": [0, 19], "defaultservice": [1, 2], "customeraccountkind": [0, 1],
        "essenceaccount": [0, 1]}';
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_settings jsonb := '{}';
    v_item record;
    v_kind integer;
    v_kinds integer[] := ARRAY(SELECT DISTINCT k FROM unnest(coalesce(p_kinds, '{}')) k WHERE k IS NOT NULL);
    v_columns text[];
    v_cellar integer;
    v_special integer;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3074);
    SELECT IndexKind, Cellar, IndexSpecial INTO v_kind, v_cellar, v_special FROM Sal.Tbl_DefineForm
     WHERE Company = v_company AND RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرم انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_kind IS NULL OR v_kind NOT BETWEEN 3000 AND 3499 THEN
        RAISE EXCEPTION 'فرم انتخابی فرم پیش فرض می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.form', v_company, ARRAY[p_recno::text], p_version);
    FOR v_item IN SELECT lower(key) AS name, value FROM jsonb_each(coalesce(p_settings, '{}')) LOOP
        IF v_item.name = ANY (c_flags) THEN
            IF v_item.value::text NOT IN ('0', '1') THEN
                RAISE EXCEPTION 'مقدار % نامعتبر مي باشد.', v_item.name USING ERRCODE = 'check_violation';
            END IF;
        ELSIF c_choices ? v_item.name THEN
            IF jsonb_typeof(v_item.value) <> 'number'
               OR v_item.value::numeric NOT BETWEEN (c_choices -> v_item.name ->> 0)::numeric
                                           AND (c_choices -> v_item.name ->> 1)::numeric
               OR v_item.value::numeric <> trunc(v_item.value::numeric) THEN
                RAISE EXCEPTION 'مقدار % نامعتبر مي باشد.', v_item.name USING ERRCODE = 'check_violation';
            END IF;
        ELSE
            RAISE EXCEPTION 'unknown setting %', v_item.name USING ERRCODE = 'invalid_parameter_value';
        END IF;
        v_settings := v_settings || jsonb_build_object(v_item.name, v_item.value);
        IF v_item.name = 'cellar' THEN
            v_cellar := v_item.value::text::integer;
        END IF;
    END LOOP;
    IF '1' IN (v_settings ->> 'interim', v_settings ->> 'conf') AND v_special IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'حد اعتبار مشتری فقط در فرمهای از نوع «فاکتور فروش» کنترل می شود؛ نوع فرم در «معرفی فرم فروش» تعیین می شود.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(v_kinds) k
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellarKind c WHERE c.Company = v_company AND c.RecNo = k))
    THEN
        RAISE EXCEPTION 'نوع موجودی نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF v_cellar = 1 AND cardinality(v_kinds) = 0 THEN
        RAISE EXCEPTION 'در ساختار فرم تیک انبار خورده است ولی انباری انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;

    -- The columns come from the fixed lists above, the values from the checked settings.
    v_columns := ARRAY(SELECT k FROM jsonb_object_keys(v_settings) k);
    IF cardinality(v_columns) > 0 THEN
        EXECUTE format('UPDATE Sal.Tbl_DefineForm f SET (%s) = (SELECT %s FROM jsonb_populate_record(f, $1) r) '
                       'WHERE f.Company = $2 AND f.RecNo = $3',
                       (SELECT string_agg(format('%I', c), ', ') FROM unnest(v_columns) c),
                       (SELECT string_agg(format('r.%I', c), ', ') FROM unnest(v_columns) c))
            USING v_settings, v_company, p_recno;
    END IF;
    -- New kinds first, so the form never stands without one while its warehouse is on.
    INSERT INTO Sal.Tbl_DetailForm (Company, DRecNo, RefRecNo, RefCellarKind)
    SELECT v_company, Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DetailForm'), p_recno, k
      FROM unnest(v_kinds) k
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailForm d
                        WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.RefCellarKind = k);
    DELETE FROM Sal.Tbl_DetailForm d
     WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.RefCellarKind <> ALL (v_kinds);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSetupForm(integer, integer, jsonb, integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSetupForm(integer, integer, jsonb, integer[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveSetupForm IS
    'Saves a sale form''s settings and inventory kinds in one transaction under right 3074. Called by the structure window.';
