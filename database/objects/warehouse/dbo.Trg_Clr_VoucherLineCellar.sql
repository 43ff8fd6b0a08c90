-- A voucher line and a change of a warehouse's detail code exclude each other: a statement's lines hold the
-- warehouses they name, or the warehouses with their codes, until its transaction ends, and the code change
-- (Trg_Clr_DefineCellar_CodeFormal) updates those rows. A line that waited behind a code change and names the
-- warehouse by key with the old code is refused, so no line keeps a code its warehouse no longer has. Once a
-- statement, over the lines it wrote.
DROP TRIGGER IF EXISTS Trg_Clr_VoucherLineCellar ON Tbl_Acc_DetailDocumentAccounting;
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_VoucherLineCellar()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    -- Most lines name no warehouse and no detail code: one look, and nothing more for them.
    IF NOT EXISTS (SELECT 1 FROM Cellar_Lines n WHERE n.RNCellar IS NOT NULL OR coalesce(n.CodeFormal, '') <> '') THEN
        RETURN NULL;
    END IF;
    PERFORM 1 FROM Tbl_Clr_DefineCellar c
     WHERE EXISTS (SELECT 1 FROM Cellar_Lines n
                    WHERE n.Company = c.Company
                      AND (n.RNCellar = c.RecNo
                           OR (n.RNCellar IS NULL AND coalesce(n.CodeFormal, '') <> ''
                               AND coalesce(c.CodeFormal, c.CodeCellar) = n.CodeFormal)))
       FOR SHARE;
    IF EXISTS (SELECT 1 FROM Cellar_Lines n
                 JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = n.RNCellar OFFSET 0) c
                     ON c.Company = n.Company
                WHERE coalesce(n.CodeFormal, '') <> '' AND n.CodeFormal <> coalesce(c.CodeFormal, c.CodeCellar)) THEN
        RAISE EXCEPTION 'کد تفضیلی انبار تغییر کرده است؛ سند را دوباره ثبت کنید.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_VoucherLineCellar_Insert
    AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Cellar_Lines FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_VoucherLineCellar();
CREATE OR REPLACE TRIGGER Trg_Clr_VoucherLineCellar_Update
    AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Cellar_Lines FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_VoucherLineCellar();

COMMENT ON FUNCTION dbo.Trg_Clr_VoucherLineCellar IS
    'Holds the warehouses voucher lines name against a change of their detail code. Trigger function of Trg_Clr_VoucherLineCellar_Insert and _Update.';
COMMENT ON TRIGGER Trg_Clr_VoucherLineCellar_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'A voucher line and a change of its warehouse''s detail code exclude each other.';
COMMENT ON TRIGGER Trg_Clr_VoucherLineCellar_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'A voucher line and a change of its warehouse''s detail code exclude each other.';
