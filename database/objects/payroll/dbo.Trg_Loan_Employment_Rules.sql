-- A member's employment records for every writer: a type, a start, an end after the start and a cost centre of
-- the company; a new record starts no earlier than the end of every other record of the member, and a record
-- whose dates change overlaps none of them (the member's row is locked first, so two sessions adding records
-- at once are checked one after the other). A record saved active makes the member's other records inactive
-- (the table's index allows one active record at most), and when the active record is deleted the remaining
-- one with the highest key becomes active. A change of the flag alone leaves older records as they stand.
-- The province and city are geography rows of the company and the bank account one of its bank accounts
-- the writer may read (0 is none); the texts kept from before the keys are only read: a new record has
-- none, and an edit keeps them until a key takes their place. The unit is a unit of the loan fund's chart
-- (Flag 0) and the post one of its posts (Flag 1 under that unit, its Router holding the unit's key); a post
-- needs a unit (0 is none).
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_Employment_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.IsActive = 1 THEN
            UPDATE Tbl_Loan_PersonnelEmploymentHistory e SET IsActive = 1
             WHERE e.Company = OLD.Company
               AND e.Id = (SELECT max(o.Id) FROM Tbl_Loan_PersonnelEmploymentHistory o
                            WHERE o.Company = OLD.Company AND o.Id_Personnel = OLD.Id_Personnel AND o.Id <> OLD.Id);
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' OR (NEW.Id_Personnel, NEW.EmployeeCode, NEW.StartDate, NEW.EndDate, NEW.RNCostCenter)
                           IS DISTINCT FROM (OLD.Id_Personnel, OLD.EmployeeCode, OLD.StartDate, OLD.EndDate, OLD.RNCostCenter) THEN
        NEW.StartDate := nullif(btrim(NEW.StartDate), '');
        NEW.EndDate := nullif(btrim(NEW.EndDate), '');
        IF NEW.EmployeeCode IS NULL THEN
            RAISE EXCEPTION 'لطفا نوع استخدامی را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NEW.StartDate IS NULL THEN
            RAISE EXCEPTION 'لطفا تاریخ شروع فعالیت را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NEW.EndDate IS NULL THEN
            RAISE EXCEPTION 'لطفا تاریخ پایان فعالیت را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NEW.EndDate <= NEW.StartDate THEN
            RAISE EXCEPTION 'تاریخ پایان نمی تواند از تاریخ شروع کوچکتر باشد' USING ERRCODE = 'check_violation';
        ELSIF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCostCenter x
                                                 WHERE x.RecNo = NEW.RNCostCenter OFFSET 0) x
                           WHERE x.Company = NEW.Company) THEN
            RAISE EXCEPTION 'لطفا مرکز مسئولیت را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM 1 FROM Tbl_Loan_DefinePersonnel m
         WHERE m.Company = NEW.Company AND m.Id = NEW.Id_Personnel FOR NO KEY UPDATE;
        -- A record kept without an end date (from before the end was required) holds no period.
        IF EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelEmploymentHistory o
                    WHERE o.Company = NEW.Company AND o.Id_Personnel = NEW.Id_Personnel
                      AND o.Id IS DISTINCT FROM NEW.Id AND o.EndDate > NEW.StartDate
                      AND (TG_OP = 'INSERT' OR o.StartDate < NEW.EndDate)) THEN
            RAISE EXCEPTION 'پرسنل در بازه تاریخی انتخابی سوابق استخدامی دارد!' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR (NEW.Geography_Province, NEW.Geography_City, NEW.RecNoAccountBank)
                           IS DISTINCT FROM (OLD.Geography_Province, OLD.Geography_City, OLD.RecNoAccountBank) THEN
        NEW.Geography_Province := nullif(NEW.Geography_Province, 0);
        NEW.Geography_City := nullif(NEW.Geography_City, 0);
        NEW.RecNoAccountBank := nullif(NEW.RecNoAccountBank, 0);
        IF NEW.Geography_Province IS NOT NULL AND NOT EXISTS (
                SELECT 1 FROM Tbl_Main_Geography g WHERE g.Company = NEW.Company AND g.Parent = NEW.Geography_Province) THEN
            RAISE EXCEPTION 'استان نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        ELSIF NEW.Geography_City IS NOT NULL AND NOT EXISTS (
                SELECT 1 FROM Tbl_Main_Geography g WHERE g.Company = NEW.Company AND g.Parent = NEW.Geography_City) THEN
            RAISE EXCEPTION 'شهر نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        ELSIF NEW.RecNoAccountBank IS NOT NULL AND NOT EXISTS (
                SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineAccountBank a
                                       WHERE a.RecNo = NEW.RecNoAccountBank OFFSET 0) a
                    WHERE a.Company = NEW.Company) THEN
            RAISE EXCEPTION 'حساب بانکی نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR (NEW.Id_Organization_Unit, NEW.Id_Organization_Post)
                           IS DISTINCT FROM (OLD.Id_Organization_Unit, OLD.Id_Organization_Post) THEN
        NEW.Id_Organization_Unit := nullif(NEW.Id_Organization_Unit, 0);
        NEW.Id_Organization_Post := nullif(NEW.Id_Organization_Post, 0);
        IF NEW.Id_Organization_Unit IS NOT NULL AND NOT EXISTS (
                SELECT 1 FROM (SELECT * FROM Tbl_Loan_Organization o
                                       WHERE o.Parent = NEW.Id_Organization_Unit OFFSET 0) o
                 WHERE o.Company = NEW.Company AND o.Flag = 0) THEN
            RAISE EXCEPTION 'واحد سازمانی نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        ELSIF NEW.Id_Organization_Post IS NOT NULL AND NEW.Id_Organization_Unit IS NULL THEN
            RAISE EXCEPTION 'واحد سازمانی مشخص نشده' USING ERRCODE = 'check_violation';
        ELSIF NEW.Id_Organization_Post IS NOT NULL AND NOT EXISTS (
                SELECT 1 FROM (SELECT * FROM Tbl_Loan_Organization o
                                       WHERE o.Parent = NEW.Id_Organization_Post OFFSET 0) o
                 WHERE o.Company = NEW.Company AND o.Flag = 1
                   AND strpos(o.Router, '{' || NEW.Id_Organization_Unit || '}') > 0) THEN
            RAISE EXCEPTION 'پست سازمانی نامعتبر میباشد .' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' THEN
        NEW.Province := NULL;
        NEW.City := NULL;
        NEW.NameAccount := NULL;
        NEW.NumberAccount := NULL;
    ELSE
        NEW.Province := CASE WHEN NEW.Geography_Province IS NULL THEN OLD.Province END;
        NEW.City := CASE WHEN NEW.Geography_City IS NULL THEN OLD.City END;
        NEW.NameAccount := CASE WHEN NEW.RecNoAccountBank IS NULL THEN OLD.NameAccount END;
        NEW.NumberAccount := CASE WHEN NEW.RecNoAccountBank IS NULL THEN OLD.NumberAccount END;
    END IF;
    IF NEW.IsActive = 1 AND (TG_OP = 'INSERT' OR OLD.IsActive IS DISTINCT FROM 1) THEN
        UPDATE Tbl_Loan_PersonnelEmploymentHistory e SET IsActive = 0
         WHERE e.Company = NEW.Company AND e.Id_Personnel = NEW.Id_Personnel AND e.IsActive = 1
           AND e.Id IS DISTINCT FROM NEW.Id;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_Employment_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_Employment_Rules BEFORE INSERT OR UPDATE ON Tbl_Loan_PersonnelEmploymentHistory
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_Employment_Rules();
CREATE OR REPLACE TRIGGER Trg_Loan_Employment_Successor AFTER DELETE ON Tbl_Loan_PersonnelEmploymentHistory
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_Employment_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_Employment_Rules IS
    'A member''s employment records: type, dates in order and cost centre required, no overlapping period, province, city and bank account of the company, a unit and a post of that unit, one active record, a successor when the active one goes. Trigger function of Trg_Loan_Employment_Rules and Trg_Loan_Employment_Successor.';
COMMENT ON TRIGGER Trg_Loan_Employment_Rules ON Tbl_Loan_PersonnelEmploymentHistory IS
    'Type, dates and cost centre required, no overlapping period; a record saved active makes the member''s others inactive (dbo.Trg_Loan_Employment_Rules).';
COMMENT ON TRIGGER Trg_Loan_Employment_Successor ON Tbl_Loan_PersonnelEmploymentHistory IS
    'The active record deleted, the member''s latest other record becomes active (dbo.Trg_Loan_Employment_Rules).';
