-- A new company starts with the default units of measure, with their fixed keys.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_CompanyScruples()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- The warehouse's own right on its units is not the company maker's to hold.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definescruple', true);
    PERFORM dbo.SP_Clr_DefaultScruples(NEW.CompanyID);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_definescruple', false);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_CompanyScruples
    AFTER INSERT ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_CompanyScruples();

COMMENT ON FUNCTION dbo.Trg_Clr_CompanyScruples IS
    'Gives a new company the default units of measure (dbo.SP_Clr_DefaultScruples).';
COMMENT ON TRIGGER Trg_Clr_CompanyScruples ON Tbl_Main_DefineCompany IS
    'Gives a new company the default units of measure.';
