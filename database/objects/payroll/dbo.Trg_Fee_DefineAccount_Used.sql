-- A payroll bank account that a person's bank account or a bank file names stays. The installation's role
-- (upgrades and maintenance) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefineAccount_Used()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN OLD;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_PersonelAccount a WHERE a.Company = OLD.Company AND a.RNAccount = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Tbl_Fee_BankFiles f WHERE f.Company = OLD.Company AND f.RNAccount = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'حساب "' || OLD.NameAccount || '" در حساب بانکی پرسنل یا فایل بانک استفاده شده است و قابل حذف نمی باشد.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS Trg_Fee_DefineAccount_Used ON Tbl_Fee_DefineAccount;
CREATE TRIGGER Trg_Fee_DefineAccount_Used BEFORE DELETE ON Tbl_Fee_DefineAccount
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineAccount_Used();

COMMENT ON FUNCTION dbo.Trg_Fee_DefineAccount_Used IS
    'Keeps a payroll bank account in use. Trigger of Tbl_Fee_DefineAccount.';
COMMENT ON TRIGGER Trg_Fee_DefineAccount_Used ON Tbl_Fee_DefineAccount IS
    'Refuses deleting a payroll bank account in use (dbo.Trg_Fee_DefineAccount_Used).';
