-- A supplier is a detail account of its company: a person (RNPersona) or a company (RNCompany), its key
-- from the table's counter when none is given. A supplier that a sale document names stays. For every
-- writer; a definer, so that a user's row takes its key from the counter.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineSupplier_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP <> 'INSERT'
       AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                    WHERE h.Company = OLD.Company
                      AND (h.RNPersona_Supplier = OLD.RNPersona OR h.RNCompany_Supplier = OLD.RNCompany)) THEN
        RAISE EXCEPTION 'از تامین کننده انتخابی در اسناد فروش استفاده شده است.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF (NEW.RNPersona IS NULL) = (NEW.RNCompany IS NULL)
       OR (NEW.RNPersona IS NOT NULL AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefinePersona p
                                                                            WHERE p.RecNo = NEW.RNPersona OFFSET 0) p
                                                      WHERE p.Company = NEW.Company))
       OR (NEW.RNCompany IS NOT NULL AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCompany c
                                                                            WHERE c.RecNo = NEW.RNCompany OFFSET 0) c
                                                      WHERE c.Company = NEW.Company)) THEN
        RAISE EXCEPTION 'تامین کننده باید یک شخص یا شرکت از حسابهای تفضیلی همین شرکت باشد.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo IS NULL THEN
        NEW.RecNo := Main.Fun_TakeKeys(NEW.Company, 'Sal', 'Tbl_DefineSupplier');
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineSupplier_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DefineSupplier
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineSupplier_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineSupplier_Rules IS
    'Trigger function of Trg_Sal_DefineSupplier_Rules.';
COMMENT ON TRIGGER Trg_Sal_DefineSupplier_Rules ON Sal.Tbl_DefineSupplier IS
    'A supplier is a person or company of its company; one named by a sale document stays.';
