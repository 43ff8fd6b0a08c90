-- The treasury's rows that name a Moein (articles, operation codes' accounts, counter-side accounts) hold
-- it while they are written and name none that is not there, as the voucher lines do (Acc.Trg_Acc_MoeinNamed),
-- with the treasury save's message of an account that is not the company's.
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_DetailAccounting;
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Update ON Tbl_Exr_DetailAccounting;
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_DefineOperation;
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Update ON Tbl_Exr_DefineOperation;
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_OperationMoein;
DROP TRIGGER IF EXISTS Trg_Exr_MoeinNamed_Update ON Tbl_Exr_OperationMoein;
CREATE TRIGGER Trg_Exr_MoeinNamed_Insert AFTER INSERT ON Tbl_Exr_DetailAccounting
    REFERENCING NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');
CREATE TRIGGER Trg_Exr_MoeinNamed_Update AFTER UPDATE ON Tbl_Exr_DetailAccounting
    REFERENCING OLD TABLE AS Moein_Old NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');
CREATE TRIGGER Trg_Exr_MoeinNamed_Insert AFTER INSERT ON Tbl_Exr_DefineOperation
    REFERENCING NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');
CREATE TRIGGER Trg_Exr_MoeinNamed_Update AFTER UPDATE ON Tbl_Exr_DefineOperation
    REFERENCING OLD TABLE AS Moein_Old NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');
CREATE TRIGGER Trg_Exr_MoeinNamed_Insert AFTER INSERT ON Tbl_Exr_OperationMoein
    REFERENCING NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');
CREATE TRIGGER Trg_Exr_MoeinNamed_Update AFTER UPDATE ON Tbl_Exr_OperationMoein
    REFERENCING OLD TABLE AS Moein_Old NEW TABLE AS Moein_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_MoeinNamed('کد حساب نامعتبر است', 'foreign_key_violation');

COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_DetailAccounting IS
    'New articles hold their Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Update ON Tbl_Exr_DetailAccounting IS
    'Changed articles hold their new Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_DefineOperation IS
    'New operation accounts hold their Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Update ON Tbl_Exr_DefineOperation IS
    'Changed operation accounts hold their new Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Insert ON Tbl_Exr_OperationMoein IS
    'New counter-side accounts hold their Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
COMMENT ON TRIGGER Trg_Exr_MoeinNamed_Update ON Tbl_Exr_OperationMoein IS
    'Changed counter-side accounts hold their new Moeins and name none that is not there (Acc.Trg_Acc_MoeinNamed).';
