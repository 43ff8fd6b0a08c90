-- A member's employment records for every writer: an end date after the start; a record saved active makes
-- the member's other records inactive (the table's index allows one active record at most), and when the
-- active record is deleted the remaining one with the highest key becomes active.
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
    IF NEW.EndDate IS NOT NULL AND NEW.EndDate <= NEW.StartDate THEN
        RAISE EXCEPTION 'تاریخ پایان نمی تواند از تاریخ شروع کوچکتر باشد' USING ERRCODE = 'check_violation';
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
    'A member''s employment records: dates in order, one active record, a successor when the active one goes. Trigger function of Trg_Loan_Employment_Rules and Trg_Loan_Employment_Successor.';
COMMENT ON TRIGGER Trg_Loan_Employment_Rules ON Tbl_Loan_PersonnelEmploymentHistory IS
    'Dates in order; a record saved active makes the member''s others inactive (dbo.Trg_Loan_Employment_Rules).';
COMMENT ON TRIGGER Trg_Loan_Employment_Successor ON Tbl_Loan_PersonnelEmploymentHistory IS
    'The active record deleted, the member''s latest other record becomes active (dbo.Trg_Loan_Employment_Rules).';
