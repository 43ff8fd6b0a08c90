-- A new company starts with the default settings of the warehouse document kinds.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_CompanySetupDocuments()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- The warehouse's own right on its document kinds is not the company maker's to hold.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_setupdocuments', true);
    PERFORM dbo.SP_Clr_DefaultSetupDocuments(NEW.CompanyID);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_setupdocuments', false);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_CompanySetupDocuments
    AFTER INSERT ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CompanySetupDocuments();

COMMENT ON FUNCTION dbo.Trg_Clr_CompanySetupDocuments IS
    'Gives a new company the default settings of the warehouse document kinds (dbo.SP_Clr_DefaultSetupDocuments).';
COMMENT ON TRIGGER Trg_Clr_CompanySetupDocuments ON Tbl_Main_DefineCompany IS
    'Gives a new company the default settings of the warehouse document kinds.';
