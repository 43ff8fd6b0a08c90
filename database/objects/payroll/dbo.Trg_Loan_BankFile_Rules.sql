-- A bank statement's rules for every writer: a row's confirmation (Id_Payment) is the confirmation
-- function's alone; a confirmed row, or a statement with one, is not deleted; an unattached row is deleted
-- only by the user who holds it.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_BankFile_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_loan_headfiles' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Loan_DetailFiles d WHERE d.Company = OLD.Company AND d.Id_Head = OLD.Id
                      AND coalesce(d.Id_Payment, 0) <> 0) THEN
            RAISE EXCEPTION 'اسناد ابتدا باید از تایید برگردن بعد حذف شوند' USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF Main.Fun_RuleSwitchedOff('Loan.BankFileState') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF coalesce(OLD.Id_Payment, 0) <> 0 THEN
            RAISE EXCEPTION 'اسناد ابتدا باید از تایید برگردن بعد حذف شوند' USING ERRCODE = 'restrict_violation';
        END IF;
        IF OLD.Id_Head IS NULL AND OLD.TempUserId IS DISTINCT FROM Clr.Fun_SessionUser() THEN
            RAISE EXCEPTION 'این ردیف در دست کاربر دیگری است.' USING ERRCODE = 'insufficient_privilege';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'INSERT' THEN
        NEW.Id_Payment := NULL;
    ELSE
        NEW.Id_Payment := OLD.Id_Payment;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_BankFile_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_BankFile_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_DetailFiles
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_BankFile_Rules();
CREATE OR REPLACE TRIGGER Trg_Loan_BankFile_Rules BEFORE DELETE ON Tbl_Loan_HeadFiles
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_BankFile_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_BankFile_Rules IS
    'Bank statement rules: confirmation only by dbo.SP_Loan_ConfirmBankFile, confirmed rows and their statements kept, unattached rows their holder''s. Trigger function of Trg_Loan_BankFile_Rules.';
COMMENT ON TRIGGER Trg_Loan_BankFile_Rules ON Tbl_Loan_DetailFiles IS
    'Keeps a statement row''s confirmation to the confirmation function (dbo.Trg_Loan_BankFile_Rules).';
COMMENT ON TRIGGER Trg_Loan_BankFile_Rules ON Tbl_Loan_HeadFiles IS
    'Keeps a statement with a confirmed row (dbo.Trg_Loan_BankFile_Rules).';
