-- A centre's warehouse is an active warehouse of its company, its key from the table's counter when none is
-- given. The rows of a centre in use stay as they are; a row whose centre sold from its warehouse on a sale
-- document stays. For every writer; a definer, so that a user's row takes its key from the counter.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_CellarOfSaleCenter_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                     JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
                    WHERE h.Company = OLD.Company AND h.RefSaleCenter = OLD.RefSaleCenter
                      AND d.RNCellar = OLD.RefCellar) THEN
            RAISE EXCEPTION 'از انبار و مرکز فروش انتخابی در اسناد فروش استفاده شده است.'
                USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND Sal.Fun_MasterUse(OLD.Company, 'SaleCenter', OLD.RefSaleCenter) IS NOT NULL THEN
        RAISE EXCEPTION '% انبارهای آن قابل تغییر نیست.', Sal.Fun_MasterUse(OLD.Company, 'SaleCenter', OLD.RefSaleCenter)
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF (TG_OP = 'INSERT' OR NEW.RefCellar IS DISTINCT FROM OLD.RefCellar)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = NEW.RefCellar OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.Active = 1) THEN
        RAISE EXCEPTION 'انبار مرکز فروش باید از انبارهای فعال همین شرکت باشد.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo IS NULL THEN
        NEW.RecNo := Main.Fun_TakeKeys(NEW.Company, 'Sal', 'Tbl_CellarOfSaleCenter');
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_CellarOfSaleCenter_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_CellarOfSaleCenter
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_CellarOfSaleCenter_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_CellarOfSaleCenter_Rules IS
    'Trigger function of Trg_Sal_CellarOfSaleCenter_Rules.';
COMMENT ON TRIGGER Trg_Sal_CellarOfSaleCenter_Rules ON Sal.Tbl_CellarOfSaleCenter IS
    'A centre''s warehouse is an active one of its company; a centre in use keeps its rows, and a warehouse its centre sold from stays.';
