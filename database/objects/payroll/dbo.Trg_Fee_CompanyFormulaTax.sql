-- A new company starts with every line of the tax file, from the start of the system, without formulas.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_CompanyFormulaTax()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Whoever makes the company, not only a holder of the tax file's right.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_formulatax', true);
    INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, TaxName)
    SELECT NEW.CompanyID, t.IndexTax, t.TaxName FROM Tbl_Fee_FormulaTaxTitles t
    ON CONFLICT DO NOTHING;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_formulatax', false);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_CompanyFormulaTax() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_CompanyFormulaTax
    AFTER INSERT ON Tbl_Main_DefineCompany
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_CompanyFormulaTax();

COMMENT ON FUNCTION dbo.Trg_Fee_CompanyFormulaTax IS
    'Gives a new company the tax file''s 34 lines (Tbl_Fee_FormulaTaxTitles).';
COMMENT ON TRIGGER Trg_Fee_CompanyFormulaTax ON Tbl_Main_DefineCompany IS
    'Gives a new company the tax file''s 34 lines.';
