-- A company's settings row, when first written with none of FeeBaseDate, FeeCostCenter and FeeInsuranceForm
-- chosen, names the company's delivered personnel form and its items (dbo.Fun_Fee_DeliveredPersonnelForm),
-- whoever writes it. The settings window writes an unchosen list as 0 or -1, not null.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DeliveredSettings()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(NEW.FeeBaseDate, 0) <= 0 AND coalesce(NEW.FeeCostCenter, 0) <= 0
       AND coalesce(NEW.FeeInsuranceForm, 0) <= 0 THEN
        SELECT d.BaseDate, d.CostCenter, d.Form INTO NEW.FeeBaseDate, NEW.FeeCostCenter, NEW.FeeInsuranceForm
          FROM dbo.Fun_Fee_DeliveredPersonnelForm(NEW.Company) d;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DeliveredSettings() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DeliveredSettings
    BEFORE INSERT ON Main.Tbl_SystemManager
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DeliveredSettings();

COMMENT ON FUNCTION dbo.Trg_Fee_DeliveredSettings IS
    'Names the delivered personnel form in a company''s first settings row. Trigger function of Trg_Fee_DeliveredSettings.';
COMMENT ON TRIGGER Trg_Fee_DeliveredSettings ON Main.Tbl_SystemManager IS
    'A company''s first settings row names its delivered personnel form and items.';
