-- Saves a sale process and its steps in one transaction, so that a failure leaves neither: the header
-- (p_recno 0 makes a new one, right 3077; else right 3078 on that process of the session's company), then
-- the steps brought in line with p_forms, the forms of the chain: a step whose form is left out goes, a
-- kept step keeps its place, a new form follows the others in the order given, and the priorities are
-- then 1..n without gaps. p_settle_forms: the normal forms (IndexSpecial 1) whose documents are confirmed in
-- the receipt-and-settlement form, kept only while p_show_invoice is 1. Checked here for every caller: a code
-- of exactly SalLenProcess digits (3 without a settings row), a title, code and title unique in the company,
-- type 1 sale or 2 return, reservation status 1 or 2, forms of the company, a start process other than this
-- one (0 or null: every process, kept as null), a start form that fits the type (normal forms or return invoices for a
-- sale, normal forms or sale invoices for a return) and is a step of the start process when one is named
-- (checked when the start, or the type, changes).
-- The rules of a process in use are the triggers' (Sal.Trg_Sal_ProcessInUse, Sal.Trg_Sal_ProcessStep).
-- p_version: the version of the process ('sal.process', its steps included) the window read; a stored
-- process changed since is refused (SQLSTATE TV001).
-- Result: the process's RecNo.
DROP FUNCTION IF EXISTS Sal.SP_SaveProcess(integer, integer, text, text, text, text, integer, integer, integer,
                                           integer, integer, integer, integer, integer, integer, integer,
                                           integer[], integer[]);
DROP FUNCTION IF EXISTS Sal.SP_SaveProcess(integer, integer, text, text, text, text, integer, integer, integer,
                                           integer, integer, integer, integer, integer, integer, integer,
                                           integer[], integer[], bigint);
CREATE FUNCTION Sal.SP_SaveProcess(p_company integer, p_recno integer, p_code text, p_name text, p_name_en text,
                                   p_des text, p_type integer, p_start_form integer, p_start_process integer,
                                   p_form_treaty integer, p_form_rsv integer, p_reserve_status integer,
                                   p_active integer, p_auto_belong integer, p_show_invoice integer,
                                   p_server integer, p_forms integer[], p_settle_forms integer[],
                                   p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_new boolean := coalesce(p_recno, 0) = 0;
    v_recno integer := p_recno;
    v_code text := btrim(coalesce(p_code, ''));
    v_name text := btrim(coalesce(p_name, ''));
    v_len integer;
    v_forms integer[];
    v_settle integer[] := CASE WHEN p_show_invoice = 1 THEN coalesce(p_settle_forms, '{}') ELSE '{}' END;
    v_start_process integer := nullif(p_start_process, 0);
    v_special integer;
    v_new_forms integer[];
    v_key integer;
    v_index text;
    v_old Sal.Tbl_DefineProcess%ROWTYPE;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN v_new THEN 3077 ELSE 3078 END);
    IF NOT v_new THEN
        SELECT * INTO v_old FROM Sal.Tbl_DefineProcess WHERE Company = v_company AND RecNo = v_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'فرآیند انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- Its steps are brought in line with those sent: the process as its window read it, or nothing.
        PERFORM Main.SP_CheckRecordVersion('sal.process', v_company, ARRAY[v_recno::text], p_version);
    END IF;

    v_len := coalesce(nullif((SELECT SalLenProcess FROM Main.Tbl_SystemManager WHERE Company = v_company), 0), 3);
    IF v_code = '' THEN
        RAISE EXCEPTION 'لطفا کد را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF v_code !~ '^[0-9]+$' OR length(v_code) <> v_len THEN
        RAISE EXCEPTION 'فرمت استاندارد کد % رقمي مي باشد.', v_len USING ERRCODE = 'check_violation';
    ELSIF v_name = '' THEN
        RAISE EXCEPTION 'لطفا عنوان را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF coalesce(p_type, 0) NOT IN (1, 2) THEN
        RAISE EXCEPTION 'لطفا نوع فرآيند را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF coalesce(p_reserve_status, 0) NOT IN (1, 2) THEN
        RAISE EXCEPTION 'لطفا وضعیت رزرو را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess
                WHERE Company = v_company AND ProcessCode = v_code AND RecNo IS DISTINCT FROM v_recno) THEN
        RAISE EXCEPTION 'کد تکراري مي باشد' USING ERRCODE = 'unique_violation';
    ELSIF EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess
                   WHERE Company = v_company AND ProcessName = v_name AND RecNo IS DISTINCT FROM v_recno) THEN
        RAISE EXCEPTION 'عنوان تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;

    -- The forms named stay while this saves (a form's delete waits: Sal.Fun_FormUse).
    PERFORM 1 FROM Sal.Tbl_DefineForm
     WHERE Company = v_company
       AND RecNo = ANY (coalesce(p_forms, '{}') || ARRAY[p_start_form, p_form_treaty, p_form_rsv])
       FOR KEY SHARE;
    -- The chain: each form once, in the order given, all of the company.
    SELECT coalesce(array_agg(f ORDER BY o), '{}') INTO v_forms
      FROM (SELECT f, min(o) AS o FROM unnest(coalesce(p_forms, '{}')) WITH ORDINALITY AS x(f, o)
             WHERE f IS NOT NULL GROUP BY f) AS d;
    IF EXISTS (SELECT 1 FROM unnest(v_forms || v_settle || ARRAY[nullif(p_start_form, 0), nullif(p_form_treaty, 0),
                                                                  nullif(p_form_rsv, 0)]) AS f
                WHERE f IS NOT NULL
                  AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm d
                                   WHERE d.Company = v_company AND d.RecNo = f
                                     AND d.IndexKind IS DISTINCT FROM 1121)) THEN
        RAISE EXCEPTION 'فرم فروش انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm d
                WHERE d.Company = v_company AND d.RecNo IN (nullif(p_form_treaty, 0), nullif(p_form_rsv, 0))
                  AND d.IndexKind IN (1044, 1130, 1122)) THEN
        RAISE EXCEPTION 'فرم فروش انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- The start is checked when it is chosen: one stored before stays, whatever its forms became since.
    IF coalesce(v_start_process, 0) <> 0
       AND (v_new OR v_start_process IS DISTINCT FROM v_old.RefStartProcess) THEN
        IF v_start_process = v_recno OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess
                                                     WHERE Company = v_company AND RecNo = v_start_process) THEN
            RAISE EXCEPTION 'فرآيند شروع انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF coalesce(p_start_form, 0) <> 0
       AND (v_new OR (nullif(p_start_form, 0), v_start_process, p_type)
                     IS DISTINCT FROM (v_old.RefStartForm, v_old.RefStartProcess, v_old.IndexTypeProcess)) THEN
        SELECT coalesce(IndexSpecial, 1) INTO v_special FROM Sal.Tbl_DefineForm
         WHERE Company = v_company AND RecNo = p_start_form;
        IF v_special NOT IN (1, CASE WHEN p_type = 1 THEN 3 ELSE 2 END)
           OR (coalesce(v_start_process, 0) <> 0
               AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                                WHERE s.Company = v_company AND s.RefProcess = v_start_process
                                  AND s.RefForm = p_start_form)) THEN
            RAISE EXCEPTION 'فرم شروع با نوع و فرآيند شروع سازگار نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- Two users saving the same code or title at once: the unique indexes refuse the second.
    BEGIN
        IF v_new THEN
            v_recno := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DefineProcess');
            INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, ProcessNameEN, Des,
                                               IndexTypeProcess, ReserveStatus, IsActive, IsAutoBelong, RefStartForm,
                                               RefStartProcess, RefFormTreaty, RefFormRsv, ServerCodeOwner,
                                               ShowInvoiceFormInRecieveAndRefind)
            VALUES (v_company, v_recno, v_code, v_name, nullif(btrim(p_name_en), ''), nullif(btrim(p_des), ''), p_type,
                    p_reserve_status, CASE WHEN p_active = 1 THEN 1 ELSE 0 END,
                    CASE WHEN p_auto_belong = 1 THEN 1 ELSE 0 END, nullif(p_start_form, 0), v_start_process,
                    nullif(p_form_treaty, 0), nullif(p_form_rsv, 0), p_server, CASE WHEN p_show_invoice = 1 THEN 1 ELSE 0 END);
        ELSE
            UPDATE Sal.Tbl_DefineProcess
               SET ProcessCode = v_code, ProcessName = v_name, ProcessNameEN = nullif(btrim(p_name_en), ''),
                   Des = nullif(btrim(p_des), ''), IndexTypeProcess = p_type, ReserveStatus = p_reserve_status,
                   IsActive = CASE WHEN p_active = 1 THEN 1 ELSE 0 END,
                   IsAutoBelong = CASE WHEN p_auto_belong = 1 THEN 1 ELSE 0 END, RefStartForm = nullif(p_start_form, 0),
                   RefStartProcess = v_start_process, RefFormTreaty = nullif(p_form_treaty, 0),
                   RefFormRsv = nullif(p_form_rsv, 0), ServerCodeOwner = p_server,
                   ShowInvoiceFormInRecieveAndRefind = CASE WHEN p_show_invoice = 1 THEN 1 ELSE 0 END
             WHERE Company = v_company AND RecNo = v_recno;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        GET STACKED DIAGNOSTICS v_index = CONSTRAINT_NAME;
        RAISE EXCEPTION '% تکراري مي باشد', CASE WHEN v_index = 'tbl_defineprocess_name' THEN 'عنوان' ELSE 'کد' END
            USING ERRCODE = 'unique_violation';
    END;

    -- The steps: a form left out goes, a kept one keeps its place and takes its settlement flag, new forms
    -- follow in the order given; then the priorities close their gaps. A process in use refuses any change
    -- here (Sal.Trg_Sal_ProcessStep), and an unchanged chain changes no row.
    DELETE FROM Sal.Tbl_ProcessForm
     WHERE Company = v_company AND RefProcess = v_recno AND NOT RefForm = ANY (v_forms);
    UPDATE Sal.Tbl_ProcessForm s
       SET ShowInRecieveAndRefind = CASE WHEN s.RefForm = ANY (v_settle)
                                          AND coalesce(f.IndexSpecial, 1) = 1 THEN 1 ELSE 0 END
      FROM Sal.Tbl_DefineForm f
     WHERE s.Company = v_company AND s.RefProcess = v_recno AND f.Company = s.Company AND f.RecNo = s.RefForm;
    SELECT coalesce(array_agg(f ORDER BY o), '{}') INTO v_new_forms
      FROM unnest(v_forms) WITH ORDINALITY AS x(f, o)
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                        WHERE s.Company = v_company AND s.RefProcess = v_recno AND s.RefForm = x.f);
    IF cardinality(v_new_forms) > 0 THEN
        v_key := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_ProcessForm', cardinality(v_new_forms));
        INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, ShowInRecieveAndRefind)
        SELECT v_company, v_key + (x.o - 1)::integer, v_recno, x.f,
               coalesce((SELECT max(s.Priority) FROM Sal.Tbl_ProcessForm s
                          WHERE s.Company = v_company AND s.RefProcess = v_recno), 0) + x.o::integer,
               CASE WHEN x.f = ANY (v_settle) AND coalesce(d.IndexSpecial, 1) = 1 THEN 1 ELSE 0 END
          FROM unnest(v_new_forms) WITH ORDINALITY AS x(f, o)
          JOIN Sal.Tbl_DefineForm d ON d.Company = v_company AND d.RecNo = x.f;
    END IF;
    UPDATE Sal.Tbl_ProcessForm s SET Priority = r.n
      FROM (SELECT RecNo, row_number() OVER (ORDER BY Priority, RecNo)::integer AS n FROM Sal.Tbl_ProcessForm
             WHERE Company = v_company AND RefProcess = v_recno) AS r
     WHERE s.Company = v_company AND s.RecNo = r.RecNo AND s.Priority IS DISTINCT FROM r.n;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveProcess(integer, integer, text, text, text, text, integer, integer, integer,
                                          integer, integer, integer, integer, integer, integer, integer,
                                          integer[], integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveProcess(integer, integer, text, text, text, text, integer, integer, integer,
                                             integer, integer, integer, integer, integer, integer, integer,
                                             integer[], integer[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveProcess IS
    'Saves a sale process with its steps in one transaction. Called by the process editor (TForm_Sal_DefineProcess).';
