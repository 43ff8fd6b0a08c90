-- Whether the session's user may change the factors of documents of a sale form in a sale process:
-- 0 not at all (a form or process not of the session's company, an inactive process, a form that is no step
-- of it, or a user without the process's insert or edit right on the form), 3 factors yes but no quantity
-- factors (a return form: its gifts are those of the sale it returns), 2 gifts and optional factors (the
-- form's switch "اضافه کردن عامل اختياري"), 1 the gifts the factors give. The company comes from the session;
-- an argument naming another gives 0. The sale save refuses gift changes under 0 and 3.
CREATE OR REPLACE FUNCTION Sal.Fun_PermissionsAddBelong(p_company integer, p_process integer, p_form integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_form record;
BEGIN
    IF v_company IS NULL OR v_company IS DISTINCT FROM p_company THEN
        RETURN 0;
    END IF;
    SELECT f.IndexSpecial, f.AddBelong INTO v_form
      FROM Sal.Tbl_DefineForm f WHERE f.Company = v_company AND f.RecNo = p_form;
    IF NOT FOUND
       OR NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess p
                       WHERE p.Company = v_company AND p.RecNo = p_process AND p.IsActive = 1)
       OR NOT (Sal.Fun_ProcessRight(p_process, p_form, 'insert') OR Sal.Fun_ProcessRight(p_process, p_form, 'edit')) THEN
        RETURN 0;
    END IF;
    IF v_form.IndexSpecial = 3 THEN
        RETURN 3;
    END IF;
    RETURN CASE WHEN v_form.AddBelong = 1 THEN 2 ELSE 1 END;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PermissionsAddBelong(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PermissionsAddBelong(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PermissionsAddBelong IS
    'Whether the session''s user may change factors (0 no, 1 gifts, 2 gifts and optional factors, 3 no quantity factors) on documents of a sale form in a process. Asked by the quantity factor window and the sale document save.';
