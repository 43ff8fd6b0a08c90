-- A warehouse's keeper is empty or the code of one of the company's persons or companies (detail accounts of
-- kinds 2 and 3), whoever writes it. Rows the installation's role writes (databases brought up from the
-- older system) are taken as they are, and a keeper left as it was is not asked again.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_Keeper()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() OR coalesce(btrim(NEW.CodeCellarage), '') = ''
       OR (TG_OP = 'UPDATE' AND NEW.CodeCellarage IS NOT DISTINCT FROM OLD.CodeCellarage
           AND NEW.Company = OLD.Company) THEN
        RETURN NEW;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefinePersona p
                    WHERE p.Company = NEW.Company AND p.CodePersona = NEW.CodeCellarage)
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCompany c
                        WHERE c.Company = NEW.Company AND c.CodeCompany = NEW.CodeCellarage) THEN
        RAISE EXCEPTION 'نام مسئول انبار نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Keeper
    BEFORE INSERT OR UPDATE OF Company, CodeCellarage ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_Keeper();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_Keeper IS
    'Refuses a user''s warehouse keeper that is not a person''s or a company''s detail-account code of the company. Trigger function of Trg_Clr_DefineCellar_Keeper.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Keeper ON Tbl_Clr_DefineCellar IS
    'Keeps a warehouse''s keeper among the company''s persons and companies.';
