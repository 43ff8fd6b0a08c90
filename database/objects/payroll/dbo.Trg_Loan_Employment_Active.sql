-- A member is active while one of its employment records is (the table's index allows one at most); each
-- change of the records sets the members' IsActive, and a new active record takes the member's status.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_Employment_Active()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('Loan.MemberActive', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_definepersonnel', true);
    UPDATE Tbl_Loan_DefinePersonnel p
       SET IsActive = CASE WHEN a.Id IS NULL THEN 0 ELSE 1 END,
           Status_Index = coalesce(a.Status_Index, p.Status_Index)
      FROM (SELECT DISTINCT r.Company, r.Id_Personnel FROM changed_rows r) c
      LEFT JOIN Tbl_Loan_PersonnelEmploymentHistory a
        ON a.Company = c.Company AND a.Id_Personnel = c.Id_Personnel AND a.IsActive = 1
     WHERE p.Company = c.Company AND p.Id = c.Id_Personnel;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_loan_definepersonnel', false);
    PERFORM Main.SP_SwitchRule('Loan.MemberActive', false);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_Employment_Active() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_Employment_Active_Insert AFTER INSERT ON Tbl_Loan_PersonnelEmploymentHistory
    REFERENCING NEW TABLE AS changed_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Loan_Employment_Active();
CREATE OR REPLACE TRIGGER Trg_Loan_Employment_Active_Update AFTER UPDATE ON Tbl_Loan_PersonnelEmploymentHistory
    REFERENCING NEW TABLE AS changed_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Loan_Employment_Active();
CREATE OR REPLACE TRIGGER Trg_Loan_Employment_Active_Delete AFTER DELETE ON Tbl_Loan_PersonnelEmploymentHistory
    REFERENCING OLD TABLE AS changed_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Loan_Employment_Active();

COMMENT ON FUNCTION dbo.Trg_Loan_Employment_Active IS
    'Sets the members'' IsActive (and status) from their active employment record. Trigger function of Trg_Loan_Employment_Active_*.';
COMMENT ON TRIGGER Trg_Loan_Employment_Active_Insert ON Tbl_Loan_PersonnelEmploymentHistory IS
    'A member follows its active employment record (dbo.Trg_Loan_Employment_Active).';
COMMENT ON TRIGGER Trg_Loan_Employment_Active_Update ON Tbl_Loan_PersonnelEmploymentHistory IS
    'A member follows its active employment record (dbo.Trg_Loan_Employment_Active).';
COMMENT ON TRIGGER Trg_Loan_Employment_Active_Delete ON Tbl_Loan_PersonnelEmploymentHistory IS
    'A member follows its active employment record (dbo.Trg_Loan_Employment_Active).';
