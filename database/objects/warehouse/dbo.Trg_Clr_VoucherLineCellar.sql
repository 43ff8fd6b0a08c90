-- A voucher line and a change of a warehouse's detail code exclude each other: the line holds the warehouse
-- row it names, or the warehouse with its code, until its transaction ends, and the code change
-- (Trg_Clr_DefineCellar_CodeFormal) updates that row. A line that waited behind a code change and names the
-- warehouse by key with the old code is refused, so no line keeps a code its warehouse no longer has.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_VoucherLineCellar()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_code text;
BEGIN
    IF NEW.RNCellar IS NOT NULL THEN
        SELECT coalesce(c.CodeFormal, c.CodeCellar) INTO v_code FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = NEW.Company AND c.RecNo = NEW.RNCellar FOR SHARE;
        IF FOUND AND coalesce(NEW.CodeFormal, '') <> '' AND NEW.CodeFormal <> v_code THEN
            RAISE EXCEPTION 'کد تفضیلی انبار تغییر کرده است؛ سند را دوباره ثبت کنید.'
                USING ERRCODE = 'check_violation';
        END IF;
    ELSIF coalesce(NEW.CodeFormal, '') <> '' THEN
        PERFORM 1 FROM Tbl_Clr_DefineCellar c
         WHERE c.Company = NEW.Company AND coalesce(c.CodeFormal, c.CodeCellar) = NEW.CodeFormal FOR SHARE;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_VoucherLineCellar
    BEFORE INSERT OR UPDATE OF RNCellar, CodeFormal ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_VoucherLineCellar();

COMMENT ON FUNCTION dbo.Trg_Clr_VoucherLineCellar IS
    'Holds the warehouse a voucher line names against a change of its detail code. Trigger function of Trg_Clr_VoucherLineCellar.';
COMMENT ON TRIGGER Trg_Clr_VoucherLineCellar ON Tbl_Acc_DetailDocumentAccounting IS
    'A voucher line and a change of its warehouse''s detail code exclude each other.';
