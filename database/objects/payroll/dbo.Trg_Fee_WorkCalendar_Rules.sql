-- A work calendar belongs to an employment type of its company and gives a daily time. Once monthly work
-- has been reckoned with it (dbo.Fun_Fee_CalendarMonthsUsed) it keeps its type, year and daily time, each
-- reckoned month keeps its length, and it is not deleted: for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_WorkCalendar_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_used smallint[];
    v_title text;
    v_month integer;
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT t.EmployeeName INTO v_title FROM (SELECT * FROM Tbl_Fee_DefineEmployeeType t
                                                         WHERE t.EmployeeCode = NEW.EmployeeCode OFFSET 0) t
         WHERE t.Company = NEW.Company;
        IF NOT FOUND AND NOT Main.Fun_IsInstallationRole() THEN
            RAISE EXCEPTION 'نوع استخدامی نامعتبر می باشد .' USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF NOT Main.Fun_IsInstallationRole() AND NEW.Hour IS NULL THEN
            RAISE EXCEPTION 'ساعت وارد شده نامعتبر میباشد .' USING ERRCODE = 'check_violation';
        END IF;
        IF (TG_OP = 'INSERT' OR (OLD.Company, OLD.EmployeeCode, OLD.Year)
                                IS DISTINCT FROM (NEW.Company, NEW.EmployeeCode, NEW.Year))
           AND EXISTS (SELECT 1 FROM Tbl_Fee_DefineWorkCalendar c
                        WHERE c.Company = NEW.Company AND c.EmployeeCode = NEW.EmployeeCode AND c.Year = NEW.Year) THEN
            RAISE EXCEPTION '%', 'برای سال ' || NEW.Year || ' با نوع استخدامی ' || coalesce(v_title, '')
                                 || ' قبلاً تقویم کاری محاسبه شده است.'
                USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NEW;
    END IF;
    v_used := ARRAY(SELECT dbo.Fun_Fee_CalendarMonthsUsed(OLD.Company, OLD.EmployeeCode, OLD.Year));
    IF cardinality(v_used) > 0 THEN
        IF TG_OP = 'DELETE' OR (OLD.Company, OLD.EmployeeCode, OLD.Year, OLD.Hour, OLD.Minute)
                               IS DISTINCT FROM (NEW.Company, NEW.EmployeeCode, NEW.Year, NEW.Hour, NEW.Minute) THEN
            RAISE EXCEPTION 'با تقویم انتخابی کارکرد محاسبه شده است.' USING ERRCODE = 'restrict_violation';
        END IF;
        FOREACH v_month IN ARRAY v_used LOOP
            IF (to_jsonb(OLD) ->> ('day' || v_month)) IS DISTINCT FROM (to_jsonb(NEW) ->> ('day' || v_month)) THEN
                RAISE EXCEPTION 'با تقویم انتخابی کارکرد محاسبه شده است.' USING ERRCODE = 'restrict_violation';
            END IF;
        END LOOP;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_WorkCalendar_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_WorkCalendar_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineWorkCalendar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_WorkCalendar_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_WorkCalendar_Rules IS
    'Keeps a work calendar to its company''s employment types, one a type and year, and a calendar reckoned with from changes of its year, daily time and reckoned months'' lengths, and from deletion. Trigger function of Trg_Fee_WorkCalendar_Rules.';
COMMENT ON TRIGGER Trg_Fee_WorkCalendar_Rules ON Tbl_Fee_DefineWorkCalendar IS
    'A calendar reckoned with keeps its year, daily time and reckoned months (dbo.Trg_Fee_WorkCalendar_Rules).';
