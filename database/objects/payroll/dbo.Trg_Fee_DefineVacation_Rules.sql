-- A leave type's code, column and name follow its kind (a leave code means one kind everywhere), one leave
-- type a kind for each employment type. A leave type used in its type's monthly work is not changed, one used
-- in any of the company's is not deleted (dbo.Fun_Fee_VacationUses): for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefineVacation_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind text;
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        v_kind := CASE NEW.TypeVacation WHEN 0 THEN 'استحقاقي' WHEN 1 THEN 'استعلاجي' WHEN 2 THEN 'بدون حقوق' END;
        NEW.CodeVacation := NEW.TypeVacation + 1;
        NEW.LatinVacation := 'V' || NEW.CodeVacation;
        NEW.FarsiVacation := 'مرخصی ' || coalesce(v_kind, '');
        IF (TG_OP = 'INSERT' OR (OLD.Company, OLD.EmployeeCode, OLD.TypeVacation)
                                IS DISTINCT FROM (NEW.Company, NEW.EmployeeCode, NEW.TypeVacation))
           AND EXISTS (SELECT 1 FROM Tbl_Fee_DefineVacation v
                        WHERE v.Company = NEW.Company AND v.EmployeeCode = NEW.EmployeeCode
                          AND v.TypeVacation = NEW.TypeVacation) THEN
            RAISE EXCEPTION '%', 'نوع مرخصی ' || coalesce(v_kind, '') || ' قبلاً تعریف شده است .'
                USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    IF TG_OP = 'UPDATE' AND dbo.Fun_Fee_VacationUses(OLD.Company, OLD.CodeVacation, OLD.EmployeeCode) THEN
        RAISE EXCEPTION 'از این نوع مرخصی در مراحل بعدی استفاده شده است' USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP = 'DELETE' AND dbo.Fun_Fee_VacationUses(OLD.Company, OLD.CodeVacation, NULL) THEN
        RAISE EXCEPTION 'از این نوع مرخصی در مراحل بعدی استفاده شده است و قابل حذف نمی باشد'
            USING ERRCODE = 'restrict_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefineVacation_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefineVacation_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineVacation
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineVacation_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefineVacation_Rules IS
    'Writes a leave type''s code, column and name from its kind, refuses a second leave type of a kind for a type, and keeps a used leave type from change and deletion. Trigger function of Trg_Fee_DefineVacation_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefineVacation_Rules ON Tbl_Fee_DefineVacation IS
    'A leave type''s code follows its kind; a used one is neither changed nor deleted (dbo.Trg_Fee_DefineVacation_Rules).';
