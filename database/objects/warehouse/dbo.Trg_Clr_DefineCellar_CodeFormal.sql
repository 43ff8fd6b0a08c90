-- A warehouse's detail code (its own detail code, else its warehouse code) that accounting vouchers carry (a
-- line naming the warehouse, or a line with the code) stays as it is, whoever writes; the lines are read
-- whatever the writer may see of the ledger.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_CodeFormal()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                WHERE d.Company = OLD.Company AND d.RNCellar = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting d
                   WHERE d.Company = OLD.Company AND d.CodeFormal = coalesce(OLD.CodeFormal, OLD.CodeCellar)) THEN
        RAISE EXCEPTION 'کد تفضیلی در اسناد حسابداری استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_CodeFormal
    BEFORE UPDATE OF CodeFormal, CodeCellar ON Tbl_Clr_DefineCellar
    FOR EACH ROW WHEN (coalesce(OLD.CodeFormal, OLD.CodeCellar, '') <> ''
                       AND coalesce(NEW.CodeFormal, NEW.CodeCellar) IS DISTINCT FROM coalesce(OLD.CodeFormal, OLD.CodeCellar))
    EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_CodeFormal();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_CodeFormal IS
    'Refuses changing a warehouse''s detail code that vouchers carry. Trigger function of Trg_Clr_DefineCellar_CodeFormal.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_CodeFormal ON Tbl_Clr_DefineCellar IS
    'Keeps the detail code of a warehouse that vouchers use.';
