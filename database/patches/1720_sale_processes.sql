-- Sale processes: a process's header and its steps (the forms of its chain, in priority order, with the
-- status operations each offers), the users' rights per process and form, and the sale documents those
-- rights hide. Users' roles write none of these tables themselves: the process functions of the sales
-- module write them (Sal.SP_SaveProcess, Sal.SP_DeleteProcess, Sal.SP_SaveProcessSteps,
-- Sal.SP_SaveProcessAccess, Sal.SP_SetImageIndex), each checking its right for the session's own user.
-- The rules of a process in use are triggers, so they hold for every writer.
ALTER TABLE Sal.Tbl_DefineProcess
    ADD COLUMN IF NOT EXISTS ProcessNameEN varchar(100),
    ADD COLUMN IF NOT EXISTS Des varchar(500),
    ADD COLUMN IF NOT EXISTS IndexTypeProcess integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RefStartForm integer,
    ADD COLUMN IF NOT EXISTS RefStartProcess integer,
    ADD COLUMN IF NOT EXISTS RefFormTreaty integer,
    ADD COLUMN IF NOT EXISTS IsAutoBelong smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ShowInvoiceFormInRecieveAndRefind smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ServerCodeOwner integer,
    ADD COLUMN IF NOT EXISTS ImageIndex integer;
ALTER TABLE Sal.Tbl_DefineProcess ALTER COLUMN IsActive SET DEFAULT 1, ALTER COLUMN ReserveStatus SET DEFAULT 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineProcess_Code ON Sal.Tbl_DefineProcess (Company, ProcessCode);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineProcess_Name ON Sal.Tbl_DefineProcess (Company, ProcessName);

ALTER TABLE Sal.Tbl_ProcessForm
    ADD COLUMN IF NOT EXISTS Conf smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Cancel smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Finish smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowInRecieveAndRefind smallint NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_ProcessForm_RecNo ON Sal.Tbl_ProcessForm (Company, RecNo);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_ProcessForm_Step ON Sal.Tbl_ProcessForm (Company, RefProcess, RefForm);
-- Two steps of a process never share a priority; checked at commit, so that one statement may swap two.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_processform_priority'
                      AND conrelid = 'sal.tbl_processform'::regclass) THEN
        ALTER TABLE Sal.Tbl_ProcessForm ADD CONSTRAINT Tbl_ProcessForm_Priority
            UNIQUE (Company, RefProcess, Priority) DEFERRABLE INITIALLY DEFERRED;
    END IF;
END $$;

ALTER TABLE Sal.Tbl_ProcessAccess
    ADD COLUMN IF NOT EXISTS IsView smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsInsert smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsEdit smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsDelete smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ShowDoc smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsOK smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsNotOK smallint NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_ProcessAccess_User
    ON Sal.Tbl_ProcessAccess (Company, RefProcess, RefForm, RefUser);
CREATE INDEX IF NOT EXISTS Tbl_ProcessAccess_Viewer ON Sal.Tbl_ProcessAccess (Company, RefUser, RefProcess)
    WHERE IsView = 1;

-- The owning server of a process is shown by its title.
ALTER TABLE Rep.Tbl_DefineServer ADD COLUMN IF NOT EXISTS ServerDes varchar(100);

-- Price declarations name the process they price for; a process so named is never deleted.
ALTER TABLE Sal.Tbl_HeadSalePrice ADD COLUMN IF NOT EXISTS RefProcess integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Process ON Sal.Tbl_HeadSalePrice (Company, RefProcess);

-- Add (3077), edit (3078: also the steps, the icon and the users' access), delete (3079) a process, the
-- users' access action (3173), and the icon of a sale form (3085), which the icon chooser writes.
SELECT Main.SP_AddRights('[[3077, 3076, "اضافه", 5], [3078, 3076, "ويرايش", 4], [3079, 3076, "حذف", 4],
                           [3173, 3076, "دسترسي کاربران", 4], [3085, 3072, "انتخاب آيکن", 4]]');

-- Who holds every process right without rows of its own: the installation's role, and a user who may give
-- any user, itself too, the rights of every process (3078 with 3173), as the company's first administrator
-- does. Such a user needs no access rows and the access window does not list it.
CREATE OR REPLACE FUNCTION Sal.Fun_ProcessAdministrator()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole() OR (Main.Fun_HasRight(3078) AND Main.Fun_HasRight(3173));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ProcessAdministrator() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ProcessAdministrator() TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ProcessAdministrator IS
    'Whether the session holds every process right without access rows (the installation role, a user with 3078 and 3173). Called by Sal.Fun_HiddenProcesses, Sal.Fun_ProcessRight and the access window''s list.';

-- The processes of the session's company whose documents the session's user may not view: those without
-- a row of the user with IsView on any of their forms; none for a process administrator. Never null, so
-- that a policy's "<> ALL" stays true or false. The row security asks it once per statement.
CREATE OR REPLACE FUNCTION Sal.Fun_HiddenProcesses()
RETURNS integer[] LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
BEGIN
    IF Sal.Fun_ProcessAdministrator() THEN
        RETURN '{}';
    END IF;
    v_company := Main.Fun_SessionCompany();
    v_user := Main.Fun_SessionUserID(v_company);
    RETURN coalesce((
        SELECT array_agg(p.RecNo ORDER BY p.RecNo)
          FROM Sal.Tbl_DefineProcess p
         WHERE p.Company = v_company
           AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessAccess a
                            WHERE a.Company = p.Company AND a.RefProcess = p.RecNo AND a.IsView = 1
                              AND a.RefUser = v_user)), '{}');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HiddenProcesses() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_HiddenProcesses() TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_HiddenProcesses IS
    'The processes whose sale documents the session user may not view. Called by the row security of the sale document tables, the sales menu and the definer readers of sale documents.';

-- A document of a hidden process is hidden with its rows and factors; documents naming no process stay
-- under the rules they had. Rows and factors are read with their document, whose own policy decides, and a
-- user who sees every process pays for neither.
DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_HeadDocument;
CREATE POLICY Process_Read ON Sal.Tbl_HeadDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (coalesce(RefProcess <> ALL ((SELECT Sal.Fun_HiddenProcesses())::integer[]), true));
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_detaildocument', 'tbl_detailbelong'] LOOP
        EXECUTE format('DROP POLICY IF EXISTS Process_Read ON sal.%I', t);
        EXECUTE format('CREATE POLICY Process_Read ON sal.%I AS RESTRICTIVE FOR SELECT TO tarvanel_user'
                       ' USING (cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0'
                       ' OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = %I.Company'
                       ' AND h.RecNo = %I.RefRecNo))', t, t, t);
    END LOOP;
END $$;

COMMENT ON TABLE Sal.Tbl_DefineProcess IS
    'Sale processes; written by the process functions only (Sal.SP_SaveProcess, Sal.SP_DeleteProcess, Sal.SP_SetImageIndex). A process named by a sale document or a price declaration keeps its rules (Sal.Trg_Sal_ProcessInUse). The stock card''s reserved stock reads the reserving form (RefFormRsv) and the row status it reserves from (ReserveStatus) (Clr.Fun_CardexReserved).';
COMMENT ON TABLE Sal.Tbl_ProcessForm IS
    'The steps of a sale process; written by the process functions only (Sal.SP_SaveProcess, Sal.SP_SaveProcessSteps). Sal.Trg_Sal_ProcessStep keeps a used process''s steps and clears Finish of invoice steps.';
COMMENT ON TABLE Sal.Tbl_ProcessAccess IS
    'The users'' rights per process and form; written by Sal.SP_SaveProcessAccess only, read by Sal.Fun_ProcessRight and Sal.Fun_HiddenProcesses.';
