-- An item of the insurance file is a coding of the company's list of file items, and its expression
-- reads (dbo.Fun_Fee_InsuranceTokens): for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_ItemsInsurance_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Main.Tbl_Codings c JOIN LATERAL (SELECT * FROM Tbl_Fee_DefineInsurance i
                                                                          WHERE i.CodeInsurance = NEW.CodeInsurance OFFSET 0) i
                                 ON i.Company = NEW.Company
                    WHERE c.ID = NEW.CodeItem AND c.Company = NEW.Company AND c.cType = i.DisketListItems) THEN
        RAISE EXCEPTION 'آیتم بیمه نامعتبر است' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF nullif(btrim(NEW.FormulList), '') IS NULL THEN
        NEW.FormulList := NULL;
        NEW.FormulDesList := NULL;
        NEW.FormulMerge := NULL;
    ELSE
        NEW.FormulList := array_to_string(dbo.Fun_Fee_InsuranceTokens(NEW.Company, NEW.FormulList), E'\n');
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_ItemsInsurance_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_ItemsInsurance_Rules BEFORE INSERT OR UPDATE ON Tbl_Fee_ItemsInsurance
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_ItemsInsurance_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_ItemsInsurance_Rules IS
    'Checks an insurance-file item''s coding and expression tokens. Trigger function of Trg_Fee_ItemsInsurance_Rules.';
COMMENT ON TRIGGER Trg_Fee_ItemsInsurance_Rules ON Tbl_Fee_ItemsInsurance IS
    'An item is a coding of the file''s item list; its expression is checked tokens (dbo.Trg_Fee_ItemsInsurance_Rules).';
