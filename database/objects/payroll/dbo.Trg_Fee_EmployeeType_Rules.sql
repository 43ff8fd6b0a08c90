-- An employment type's title is stored trimmed. A type in use (dbo.Fun_Fee_EmployeeTypeUses) keeps its code,
-- title and tax method and is not deleted, for every writer. No two types of a company share a title: checked
-- under a lock on the company's titles, so of two sessions saving one title at once the later sees the
-- earlier's row (the unique index backs it).
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_EmployeeType_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP = 'INSERT' OR TG_OP = 'UPDATE' THEN
        NEW.EmployeeName := btrim(NEW.EmployeeName);
        -- Another company's row is refused by its row security; its titles are not told.
        IF (TG_OP = 'INSERT' OR (OLD.Company, OLD.EmployeeName) IS DISTINCT FROM (NEW.Company, NEW.EmployeeName))
           AND (Main.Fun_IsInstallationRole() OR NEW.Company = Main.Fun_SessionCompany()) THEN
            PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_DefineEmployeeType.EmployeeName'), NEW.Company);
            IF EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType o
                        WHERE o.Company = NEW.Company AND btrim(o.EmployeeName) = NEW.EmployeeName
                          AND NOT (TG_OP = 'UPDATE' AND (o.Company, o.EmployeeCode) = (OLD.Company, OLD.EmployeeCode))) THEN
                RAISE EXCEPTION '%', 'عنوان ' || NEW.EmployeeName || ' قبلاً ایجاد شده است.'
                    USING ERRCODE = 'unique_violation';
            END IF;
        END IF;
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE'
       AND (OLD.Company, OLD.EmployeeCode, OLD.EmployeeName, OLD.Tax)
           IS NOT DISTINCT FROM (NEW.Company, NEW.EmployeeCode, NEW.EmployeeName, NEW.Tax) THEN
        RETURN NEW;
    END IF;
    SELECT u.Message INTO v_message FROM dbo.Fun_Fee_EmployeeTypeUses(OLD.Company, OLD.EmployeeCode) u LIMIT 1;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'restrict_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_EmployeeType_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_EmployeeType_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineEmployeeType
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_EmployeeType_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_EmployeeType_Rules IS
    'Refuses a title another employment type of the company has, and keeps an employment type in use from deletion and from a change of code, title or tax method. Trigger function of Trg_Fee_EmployeeType_Rules.';
COMMENT ON TRIGGER Trg_Fee_EmployeeType_Rules ON Tbl_Fee_DefineEmployeeType IS
    'An employment type in use keeps its title and tax method (dbo.Trg_Fee_EmployeeType_Rules).';
