-- A new company starts with the system's budget voucher kinds, whoever creates it.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_CompanySpecies()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    INSERT INTO dbo.Tbl_Bud_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, NameDocumentSpeciesLatin,
                                                   NoDelete)
    SELECT NEW.CompanyID, s.RecNo, s.NameDocumentSpecies, '', 1 FROM dbo.Tbl_Bud_SystemDocumentSpecies s
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_CompanySpecies
    AFTER INSERT ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_CompanySpecies();

COMMENT ON FUNCTION dbo.Trg_Bud_CompanySpecies IS
    'Gives a new company the system budget voucher kinds of dbo.Tbl_Bud_SystemDocumentSpecies.';
COMMENT ON TRIGGER Trg_Bud_CompanySpecies ON Tbl_Main_DefineCompany IS
    'Gives a new company the system budget voucher kinds.';
