-- Whether the session's own user holds a right of a sale process on one of its forms: 'view', 'insert',
-- 'edit', 'delete', 'confirm' or 'unconfirm' (the IsView, IsInsert, IsEdit, IsDelete, IsOK and IsNotOK of
-- the user's row of Sal.Tbl_ProcessAccess); a null form asks whether any form of the process has it. User
-- and company come from the session, never from an argument: a process of another company, or a form that is no
-- step of the process, has no right.
-- A process administrator (Sal.Fun_ProcessAdministrator) holds every right of every process of its company.
-- Every sale-document function asks it before it reads, saves, deletes or changes the state of a document
-- of (process, form), and refuses without it, and holds the process row FOR SHARE while it saves, so that
-- the process's steps cannot change under the document (Sal.SP_SaveProcess locks it FOR UPDATE); the row
-- security of the documents asks Sal.Fun_HiddenProcesses.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessRight(p_process integer, p_form integer, p_right text)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
BEGIN
    IF p_right IS NULL OR lower(p_right) NOT IN ('view', 'insert', 'edit', 'delete', 'confirm', 'unconfirm') THEN
        RAISE EXCEPTION 'unknown process right %', p_right USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN true;
    END IF;
    v_company := Main.Fun_SessionCompany();
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess p WHERE p.Company = v_company AND p.RecNo = p_process) THEN
        RETURN false;
    END IF;
    IF p_form IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm s
                                           WHERE s.Company = v_company AND s.RefProcess = p_process
                                             AND s.RefForm = p_form) THEN
        RETURN false;
    END IF;
    IF Sal.Fun_ProcessAdministrator() THEN
        RETURN true;
    END IF;
    v_user := Main.Fun_SessionUserID(v_company);
    RETURN EXISTS (
        SELECT 1 FROM Sal.Tbl_ProcessAccess a
         WHERE a.Company = v_company AND a.RefProcess = p_process AND a.RefUser = v_user
           AND (p_form IS NULL OR a.RefForm = p_form)
           AND 1 = CASE lower(p_right) WHEN 'view' THEN a.IsView WHEN 'insert' THEN a.IsInsert
                                       WHEN 'edit' THEN a.IsEdit WHEN 'delete' THEN a.IsDelete
                                       WHEN 'confirm' THEN a.IsOK ELSE a.IsNotOK END);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessRight(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProcessRight(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ProcessRight IS
    'Whether the session user holds a process right (view, insert, edit, delete, confirm, unconfirm) on a form of a process. Called by every sale-document function, the process window (TForm_Sal_TableDocuments) and the sale document window.';
