-- A voucher line and a change of a sale goods group's or customer group's detail code exclude each other:
-- a statement's lines hold the groups they name, or the groups with their codes, until its transaction ends,
-- and the code change (Sal.Trg_GroupFormal_Rules) updates those rows. A line that waited behind a code change
-- and names the group by key with the old code is refused, so no line keeps a code its group no longer has.
-- Once a statement, over the lines it wrote.
CREATE OR REPLACE FUNCTION Sal.Trg_VoucherLineSaleGroup()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, pg_temp AS $$
BEGIN
    -- Most lines name no sale group and no detail code: one look, and nothing more for them.
    IF NOT EXISTS (SELECT 1 FROM Sale_Group_Lines n
                    WHERE n.RNSaleGroupObject IS NOT NULL OR n.RNSaleGroupCustomer IS NOT NULL
                       OR coalesce(n.CodeFormal, '') <> '') THEN
        RETURN NULL;
    END IF;
    -- The groups named by key, then those named by code alone, each by an equality (one condition with
    -- both would compare every group with every line).
    PERFORM 1 FROM Sal.Tbl_GroupObject g
     WHERE (g.Company, g.RecNo) IN (SELECT n.Company, n.RNSaleGroupObject FROM Sale_Group_Lines n)
       FOR SHARE;
    PERFORM 1 FROM Sal.Tbl_GroupObject g
     WHERE (g.Company, g.CodeFormal) IN (SELECT n.Company, n.CodeFormal FROM Sale_Group_Lines n
                                          WHERE n.RNSaleGroupObject IS NULL AND coalesce(n.CodeFormal, '') <> '')
       FOR SHARE;
    PERFORM 1 FROM Sal.Tbl_GroupCustomer g
     WHERE (g.Company, g.RecNo) IN (SELECT n.Company, n.RNSaleGroupCustomer FROM Sale_Group_Lines n)
       FOR SHARE;
    PERFORM 1 FROM Sal.Tbl_GroupCustomer g
     WHERE (g.Company, g.CodeFormal) IN (SELECT n.Company, n.CodeFormal FROM Sale_Group_Lines n
                                          WHERE n.RNSaleGroupCustomer IS NULL AND coalesce(n.CodeFormal, '') <> '')
       FOR SHARE;
    IF EXISTS (SELECT 1 FROM Sale_Group_Lines n
                 JOIN LATERAL (SELECT * FROM Sal.Tbl_GroupObject g WHERE g.RecNo = n.RNSaleGroupObject OFFSET 0) g
                     ON g.Company = n.Company
                WHERE coalesce(n.CodeFormal, '') <> '' AND n.CodeFormal IS DISTINCT FROM g.CodeFormal)
       OR EXISTS (SELECT 1 FROM Sale_Group_Lines n
                    JOIN LATERAL (SELECT * FROM Sal.Tbl_GroupCustomer g
                                          WHERE g.RecNo = n.RNSaleGroupCustomer OFFSET 0) g
                        ON g.Company = n.Company
                   WHERE coalesce(n.CodeFormal, '') <> '' AND n.CodeFormal IS DISTINCT FROM g.CodeFormal) THEN
        RAISE EXCEPTION 'کد تفضیلی گروه تغییر کرده است؛ سند را دوباره ثبت کنید.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_VoucherLineSaleGroup() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_VoucherLineSaleGroup_Insert
    AFTER INSERT ON dbo.Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Sale_Group_Lines FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_VoucherLineSaleGroup();
CREATE OR REPLACE TRIGGER Trg_Sal_VoucherLineSaleGroup_Update
    AFTER UPDATE ON dbo.Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Sale_Group_Lines FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_VoucherLineSaleGroup();

COMMENT ON FUNCTION Sal.Trg_VoucherLineSaleGroup IS
    'Holds the sale goods and customer groups voucher lines name against a change of their detail code. Trigger function of Trg_Sal_VoucherLineSaleGroup_Insert and _Update.';
COMMENT ON TRIGGER Trg_Sal_VoucherLineSaleGroup_Insert ON dbo.Tbl_Acc_DetailDocumentAccounting IS
    'A voucher line and a change of its sale group''s detail code exclude each other.';
COMMENT ON TRIGGER Trg_Sal_VoucherLineSaleGroup_Update ON dbo.Tbl_Acc_DetailDocumentAccounting IS
    'A voucher line and a change of its sale group''s detail code exclude each other.';
