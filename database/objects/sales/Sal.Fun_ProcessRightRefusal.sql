-- Why the session's user may not work on a form of a sale process, null when it holds one of the rights
-- asked (Sal.Fun_ProcessRight): the user, the form, the process and the rights missing by name, and the
-- window where a process's users are given them, so that every writer, not the document window alone,
-- learns what to mend. Names come only from the session's company; another company's process or a form
-- that is no step of the process gets the plain refusal.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessRightRefusal(p_process integer, p_form integer, VARIADIC p_rights text[])
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_right text;
    v_words text;
    v_user text;
    v_process text;
    v_form text;
BEGIN
    FOREACH v_right IN ARRAY p_rights LOOP
        IF Sal.Fun_ProcessRight(p_process, p_form, v_right) THEN
            RETURN NULL;
        END IF;
    END LOOP;
    SELECT string_agg(CASE lower(r) WHEN 'view' THEN 'مشاهده' WHEN 'insert' THEN 'ايجاد' WHEN 'edit' THEN 'ويرايش'
                                    WHEN 'delete' THEN 'حذف' WHEN 'confirm' THEN 'تاييد' ELSE 'لغو تاييد' END,
                      ' يا ' ORDER BY n)
      INTO v_words FROM unnest(p_rights) WITH ORDINALITY AS x(r, n);
    v_company := Main.Fun_SessionCompany();
    SELECT btrim(u.UserName) INTO v_user FROM Tbl_Main_DefineUser u
     WHERE u.Company = v_company AND u.UserID = Main.Fun_SessionUserID(v_company);
    SELECT btrim(p.ProcessName) INTO v_process FROM Sal.Tbl_DefineProcess p
     WHERE p.Company = v_company AND p.RecNo = p_process;
    SELECT btrim(f.FormName) INTO v_form FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = p_form;
    -- Another company's process, or a form that is no step of it, is mended in no access window.
    IF v_process IS NULL OR (p_form IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                                                                 WHERE s.Company = v_company
                                                                   AND s.RefProcess = p_process
                                                                   AND s.RefForm = p_form)) THEN
        RETURN 'شما مجوز دسترسی به این قسمت را ندارید';
    END IF;
    RETURN 'شما مجوز دسترسی به این قسمت را ندارید: کاربر "' || coalesce(v_user, '') || '" اجازه ' || v_words
        || ' اطلاعات را در ' || CASE WHEN v_form IS NULL THEN 'فرمهای' ELSE 'فرم "' || v_form || '"' END
        || ' فرآيند "' || coalesce(v_process, '') || '" ندارد؛ دسترسی را در «فروش» → «فرآيند فروش» → '
        || '«معرفي فرآيند» → «دسترسي کاربران» بدهید.';
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessRightRefusal(integer, integer, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProcessRightRefusal(integer, integer, text[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProcessRightRefusal IS
    'Why the session user holds none of the asked rights on a form of a sale process, null when it holds one. Called by Sal.SP_RequireProcessRight, Sal.Fun_DeleteRefusal and the sale document window (fAccessDeniedProcess).';
