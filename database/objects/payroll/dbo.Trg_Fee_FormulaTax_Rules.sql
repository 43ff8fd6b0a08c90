-- A line of the tax file keeps its company, number and the catalogue's title; the version that holds from
-- the start of the system stays (a dated one may go): for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_FormulaTax_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.FromDate = '' AND NOT Main.Fun_IsInstallationRole() THEN
            RAISE EXCEPTION 'فرمول ابتدای سیستم قابل حذف نمی باشد' USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.IndexTax) IS DISTINCT FROM (OLD.Company, OLD.IndexTax) THEN
        RAISE EXCEPTION 'شماره سطر قابل تغییر نمی باشد' USING ERRCODE = 'restrict_violation';
    END IF;
    SELECT TaxName INTO NEW.TaxName FROM Tbl_Fee_FormulaTaxTitles WHERE IndexTax = NEW.IndexTax;
    NEW.FromDate := coalesce(btrim(NEW.FromDate), '');
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_FormulaTax_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_FormulaTax_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_FormulaTax
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_FormulaTax_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_FormulaTax_Rules IS
    'Keeps a tax-file line''s number and title and its undated version. Trigger function of Trg_Fee_FormulaTax_Rules.';
COMMENT ON TRIGGER Trg_Fee_FormulaTax_Rules ON Tbl_Fee_FormulaTax IS
    'A line keeps its number, the catalogue''s title and its undated version (dbo.Trg_Fee_FormulaTax_Rules).';
