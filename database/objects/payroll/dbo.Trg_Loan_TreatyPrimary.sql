-- The fund's loan and insurance contracts are made and deleted only in the installation's primary company;
-- every company edits them. Held for every user's role; the installation's role (set-up, databases brought
-- up from the older system) is not limited.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_TreatyPrimary()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
BEGIN
    IF Main.Fun_IsInstallationRole()
       OR EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineCompany c WHERE c.CompanyID = v_company AND c.IsPrimary = 1) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    RAISE EXCEPTION '% قرارداد تنها در شرکت اصلی امکان پذیر است.',
        CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'ایجاد' END USING ERRCODE = 'insufficient_privilege';
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_TreatyPrimary() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_DefineLoanTreaty_Primary BEFORE INSERT OR DELETE ON Tbl_Loan_DefineLoanTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_TreatyPrimary();
CREATE OR REPLACE TRIGGER Trg_Loan_InsuranceTreaty_Primary BEFORE INSERT OR DELETE ON Tbl_Loan_InsuranceTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_TreatyPrimary();

COMMENT ON FUNCTION dbo.Trg_Loan_TreatyPrimary IS
    'Refuses a user''s new or deleted loan or insurance contract outside the primary company. Trigger function of Trg_Loan_DefineLoanTreaty_Primary and Trg_Loan_InsuranceTreaty_Primary.';
COMMENT ON TRIGGER Trg_Loan_DefineLoanTreaty_Primary ON Tbl_Loan_DefineLoanTreaty IS
    'Loan contracts are made and deleted in the primary company (dbo.Trg_Loan_TreatyPrimary).';
COMMENT ON TRIGGER Trg_Loan_InsuranceTreaty_Primary ON Tbl_Loan_InsuranceTreaty IS
    'Insurance contracts are made and deleted in the primary company (dbo.Trg_Loan_TreatyPrimary).';
