-- Saves a user's sale form (p_recno 0 or null: a new one) for the session's company: right 3073 to add,
-- 3074 to change; default and warehouse-kind forms are not the user's to change. The code is SalLenForm
-- digits (3 without a settings row), code and title unique in the company. A new form takes the first kind
-- number of 3000..3499 that no document kind or form of the company holds, and that kind's row of the
-- company's document kinds, in the caller's transaction and under the forms' lock. What a form in use keeps
-- is held by Sal.Trg_Sal_DefineForm_InUse. A new form shows rates and amounts until its structure hides
-- them. A change carries p_version, the record version of 'sal.form' its window read (Main.Fun_RecordVersion),
-- and is refused when the form, its structure included, changed since. Returns the form's RecNo.
DROP FUNCTION IF EXISTS Sal.SP_SaveDefineForm(integer, integer, text, text, text, boolean, integer, text, text, text);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDefineForm(p_company integer, p_recno integer, p_code text, p_name text,
                                                 p_name_en text, p_active boolean, p_special integer,
                                                 p_print1 text, p_print2 text, p_print3 text,
                                                 p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_recno integer := nullif(p_recno, 0);
    v_code text := btrim(coalesce(p_code, ''));
    v_name text := btrim(coalesce(p_name, ''));
    v_length integer;
    v_kind integer;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN v_recno IS NULL THEN 3073 ELSE 3074 END);
    PERFORM Sal.Fun_FormLock(v_company);
    IF v_recno IS NOT NULL THEN
        SELECT IndexKind INTO v_kind FROM Sal.Tbl_DefineForm
         WHERE Company = v_company AND RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'فرم انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.form', v_company, ARRAY[v_recno::text], p_version);
        IF v_kind IS NULL OR v_kind NOT BETWEEN 3000 AND 3499 THEN
            RAISE EXCEPTION 'فرم انتخابی فرم پیش فرض می باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_length := coalesce((SELECT SalLenForm FROM Main.Tbl_SystemManager WHERE Company = v_company), 3);
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_code !~ '^[0-9]+$' OR length(v_code) <> v_length THEN
        RAISE EXCEPTION 'فرمت استاندارد کد % رقمي مي باشد.', v_length USING ERRCODE = 'check_violation';
    END IF;
    IF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = v_company AND FormCode = v_code
                  AND RecNo IS DISTINCT FROM v_recno) THEN
        RAISE EXCEPTION 'کد تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = v_company AND FormName = v_name
                  AND RecNo IS DISTINCT FROM v_recno) THEN
        RAISE EXCEPTION 'عنوان تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF coalesce(p_special, 0) NOT BETWEEN 1 AND 3 THEN
        RAISE EXCEPTION 'نوع فرم نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF v_recno IS NULL THEN
        SELECT min(k) INTO v_kind FROM generate_series(3000, 3499) k
         WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_TableDocument d WHERE d.Company = v_company AND d.IndexDocument = k)
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.IndexKind = k);
        IF v_kind IS NULL THEN
            RAISE EXCEPTION 'همه شماره هاي سيستمي فرم فروش (3000 تا 3499) استفاده شده است؛ فرم جديد قابل تعريف نيست.'
                USING ERRCODE = 'program_limit_exceeded';
        END IF;
        -- The form's kind is the sale-form right's, not the numbering bases' (right 21).
        PERFORM Main.SP_SwitchRule('Main.TableDocumentKind', true);
        INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)
        VALUES (v_company, v_kind, left(v_name, 100));
        PERFORM Main.SP_SwitchRule('Main.TableDocumentKind', false);
        v_recno := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DefineForm');
        INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, FormNameEN, IsActive,
                                        IndexSpecial, PrintFile1, PrintFile2, PrintFile3, DefaultService, Amount)
        VALUES (v_company, v_recno, v_kind, v_code, v_name, nullif(btrim(p_name_en), ''),
                CASE WHEN coalesce(p_active, true) THEN 1 ELSE 0 END, p_special, nullif(btrim(p_print1), ''),
                nullif(btrim(p_print2), ''), nullif(btrim(p_print3), ''), 1, 1);
    ELSE
        UPDATE Sal.Tbl_DefineForm
           SET FormCode = v_code, FormName = v_name, FormNameEN = nullif(btrim(p_name_en), ''),
               IsActive = CASE WHEN coalesce(p_active, true) THEN 1 ELSE 0 END, IndexSpecial = p_special,
               PrintFile1 = nullif(btrim(p_print1), ''), PrintFile2 = nullif(btrim(p_print2), ''),
               PrintFile3 = nullif(btrim(p_print3), '')
         WHERE Company = v_company AND RecNo = v_recno;
    END IF;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDefineForm(integer, integer, text, text, text, boolean, integer, text, text, text,
                                             bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDefineForm(integer, integer, text, text, text, boolean, integer, text, text, text,
                                                bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDefineForm IS
    'Saves a user sale form with its kind number and document kind under rights 3073 and 3074. Called by the sale-form window.';
