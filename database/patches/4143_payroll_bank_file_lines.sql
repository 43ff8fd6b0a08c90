-- The lines of a user's last bank file as they were written (one a person and account, numbered in the
-- file's order): the window's table of the file and its print read them. Written only by the bank file's
-- save and cleared by the user's own clear.
CREATE TABLE Tbl_Fee_BankFileLines (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RowNo integer NOT NULL,
    RNAccount integer NOT NULL,
    AccountNumber varchar(30) NOT NULL,
    PersonelName varchar(200),
    NamePersonel varchar(100),
    FamilyPersonel varchar(100),
    NationalCode varchar(20),
    Pay numeric(19, 4) NOT NULL,
    PRIMARY KEY (Company, UserID, RowNo)
);
GRANT SELECT ON Tbl_Fee_BankFileLines TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_BankFileLines FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_BankFileLines', 773, 773, 773, 'Company', true);
DROP POLICY IF EXISTS Own_Rows ON Tbl_Fee_BankFileLines;
CREATE POLICY Own_Rows ON Tbl_Fee_BankFileLines AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Clr.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Clr.Fun_SessionUser()));

COMMENT ON TABLE Tbl_Fee_BankFileLines IS
    'The lines of a user''s last payroll bank file. Written by dbo.SP_Fee_SaveBankFile, cleared by dbo.SP_Fee_ClearBankFileLines.';
