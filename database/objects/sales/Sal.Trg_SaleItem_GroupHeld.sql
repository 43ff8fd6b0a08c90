-- A service or a fixed asset that a sale account group holds stays, whoever deletes it (goods are held the
-- same way by the warehouse's own in-use check, dbo.Fun_Clr_ObjectUse). Sal.SP_SaveSelectObject holds the
-- items it gives a group FOR KEY SHARE, so a delete at the same moment waits and then sees them.
CREATE OR REPLACE FUNCTION Sal.Trg_SaleItem_GroupHeld()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, pg_temp AS $$
DECLARE
    v_kind integer := CASE TG_TABLE_NAME WHEN 'tbl_defineservice' THEN 2 ELSE 3 END;
    v_key integer := CASE TG_TABLE_NAME WHEN 'tbl_defineservice' THEN (to_jsonb(OLD) ->> 'recno')::integer
                                        ELSE (to_jsonb(OLD) ->> 'drecno')::integer END;
BEGIN
    -- Only a fresh snapshot after the wait sees the items given meanwhile.
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF EXISTS (SELECT 1 FROM Sal.Tbl_SelectObject s
                WHERE s.Company = OLD.Company AND s.KindOfService = v_kind AND s.RefObject = v_key) THEN
        RAISE EXCEPTION '%', CASE v_kind WHEN 2 THEN 'خدمت انتخابی' ELSE 'دارایی انتخابی' END
                             || ' به دلیل اختصاص به گروه حساب فروش قابل حذف نمی باشد.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_SaleItem_GroupHeld() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_SaleItem_GroupHeld BEFORE DELETE ON Sal.Tbl_DefineService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_SaleItem_GroupHeld();
CREATE OR REPLACE TRIGGER Trg_SaleItem_GroupHeld BEFORE DELETE ON dbo.Tbl_Ass_DetailAsset
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_SaleItem_GroupHeld();

COMMENT ON FUNCTION Sal.Trg_SaleItem_GroupHeld IS
    'Refuses deleting a service or fixed asset that a sale account group holds. Trigger function of Trg_SaleItem_GroupHeld.';
COMMENT ON TRIGGER Trg_SaleItem_GroupHeld ON Sal.Tbl_DefineService IS
    'A service a sale account group holds stays (Sal.Trg_SaleItem_GroupHeld).';
COMMENT ON TRIGGER Trg_SaleItem_GroupHeld ON dbo.Tbl_Ass_DetailAsset IS
    'A fixed asset a sale account group holds stays (Sal.Trg_SaleItem_GroupHeld).';
