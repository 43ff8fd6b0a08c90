-- A company's row changes only for the installation's role or a user of that company with right 4.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineCompany_Check()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    PERFORM Main.Fun_CheckCompanyWrite(OLD.CompanyID, 4);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DefineCompany_Check
    BEFORE UPDATE ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineCompany_Check();

COMMENT ON FUNCTION Main.Trg_Main_DefineCompany_Check IS
    'Trigger function of Trg_Main_DefineCompany_Check.';
COMMENT ON TRIGGER Trg_Main_DefineCompany_Check ON Tbl_Main_DefineCompany IS
    'A company row changes only with right 4 in that company, or for the installation role.';
