-- A member's relatives for every writer: a relation and a national code, a person of the company when
-- linked to one, and one father a member. The member's row is locked first, so two sessions naming a father
-- at once are told the same as one after the other (the table's unique index stays the last guard).
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_Relatives_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    NEW.NationalCode := nullif(btrim(NEW.NationalCode), '');
    IF NEW.Index_Relation IS NULL THEN
        RAISE EXCEPTION 'لطفا نسبت شخص را وارد کنيد.' USING ERRCODE = 'check_violation';
    ELSIF NEW.NationalCode IS NULL THEN
        RAISE EXCEPTION 'لطفا کد ملی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RecNoPersona IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefinePersona p WHERE p.RecNo = NEW.RecNoPersona OFFSET 0) p
                WHERE p.Company = NEW.Company) THEN
        RAISE EXCEPTION 'مشخصات پرسنلی معتبر نیست ' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.Index_Relation = 0 THEN
        PERFORM 1 FROM Tbl_Loan_DefinePersonnel m
         WHERE m.Company = NEW.Company AND m.Id = NEW.Id_Personnel FOR NO KEY UPDATE;
        IF EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives r
                    WHERE r.Company = NEW.Company AND r.Id_Personnel = NEW.Id_Personnel AND r.Index_Relation = 0
                      AND r.Id IS DISTINCT FROM NEW.Id) THEN
            RAISE EXCEPTION 'برای پرسنل مورد نظر پدر معرفی شده است.' USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_Relatives_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_Relatives_Rules BEFORE INSERT OR UPDATE ON Tbl_Loan_PersonnelRelatives
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_Relatives_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_Relatives_Rules IS
    'A member''s relatives: relation and national code required, one father a member. Trigger function of Trg_Loan_Relatives_Rules.';
COMMENT ON TRIGGER Trg_Loan_Relatives_Rules ON Tbl_Loan_PersonnelRelatives IS
    'Relation and national code required, one father a member (dbo.Trg_Loan_Relatives_Rules).';
