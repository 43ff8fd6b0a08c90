-- A new company starts with the system's voucher species, whoever creates it: the species' own right (451)
-- is the accounting module's, which a group's administrator making a member company need not hold.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_CompanySpecies()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definedocumentspecies', true);
    INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin,
                                               NoDelete)
    SELECT NEW.CompanyID, s.RecNo, s.NameDocumentSpecies, '', 1 FROM Tbl_Acc_SystemDocumentSpecies s
    ON CONFLICT DO NOTHING;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definedocumentspecies', false);
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_CompanySpecies
    AFTER INSERT ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_CompanySpecies();

COMMENT ON FUNCTION dbo.Trg_Acc_CompanySpecies IS
    'Gives a new company the system voucher species of Tbl_Acc_SystemDocumentSpecies.';
COMMENT ON TRIGGER Trg_Acc_CompanySpecies ON Tbl_Main_DefineCompany IS
    'Gives a new company the system voucher species.';
