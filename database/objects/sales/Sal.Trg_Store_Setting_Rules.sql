-- What the shop settings name: the tax factor is an active value-added-tax factor of the company
-- (IndexSpecial 2), the duty factor an active duty factor (3); a custom item's default is one of the values
-- of its kind. Empty keys become null (factors) or 0 (defaults). A value the row already had is not asked
-- again (a changed kind keeps its stored default, and a factor made inactive since does not block the
-- rest). For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Store_Setting_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_new boolean := TG_OP = 'INSERT';
    v_item integer;
    v_kind integer;
    v_value integer;
    v_old integer;
BEGIN
    IF NOT v_new AND NEW.Company IS DISTINCT FROM OLD.Company THEN
        RAISE EXCEPTION 'شرکت تنظیمات فروشگاهی قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    NEW.RecNoBelongTax := nullif(NEW.RecNoBelongTax, 0);
    NEW.RecNoBelongToll := nullif(NEW.RecNoBelongToll, 0);
    NEW.InsertRecordBarcode := nullif(btrim(NEW.InsertRecordBarcode), '');
    IF NEW.RecNoBelongTax IS NOT NULL AND (v_new OR NEW.RecNoBelongTax IS DISTINCT FROM OLD.RecNoBelongTax)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineBelong b
                                              WHERE b.RecNo = NEW.RecNoBelongTax OFFSET 0) b
                        WHERE b.Company = NEW.Company AND b.IsActive = 1
                          AND b.IndexSpecial = 2) THEN
        RAISE EXCEPTION 'عامل مالیات بر ارزش افزوده انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNoBelongToll IS NOT NULL AND (v_new OR NEW.RecNoBelongToll IS DISTINCT FROM OLD.RecNoBelongToll)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineBelong b
                                              WHERE b.RecNo = NEW.RecNoBelongToll OFFSET 0) b
                        WHERE b.Company = NEW.Company AND b.IsActive = 1
                          AND b.IndexSpecial = 3) THEN
        RAISE EXCEPTION 'عامل عوارض بر ارزش افزوده انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    FOR v_item IN 1..3 LOOP
        v_kind := CASE v_item WHEN 1 THEN NEW.CustomItem1_Index WHEN 2 THEN NEW.CustomItem2_Index
                              ELSE NEW.CustomItem3_Index END;
        v_value := CASE v_item WHEN 1 THEN NEW.CustomItem1_DefaultValue WHEN 2 THEN NEW.CustomItem2_DefaultValue
                               ELSE NEW.CustomItem3_DefaultValue END;
        v_old := CASE WHEN v_new THEN NULL
                      ELSE CASE v_item WHEN 1 THEN OLD.CustomItem1_DefaultValue WHEN 2 THEN OLD.CustomItem2_DefaultValue
                                       ELSE OLD.CustomItem3_DefaultValue END END;
        IF coalesce(v_value, 0) <> 0 AND v_value IS DISTINCT FROM v_old
           AND NOT EXISTS (SELECT 1 FROM Sal.Fun_Store_CustomItemChoices(NEW.Company, v_kind) c
                            WHERE c.RecNo = v_value) THEN
            RAISE EXCEPTION 'اطلاعات پیش فرض قلم سفارشی % معتبر نیست.', v_item USING ERRCODE = 'foreign_key_violation';
        END IF;
    END LOOP;
    NEW.CustomItem1_Caption := nullif(btrim(NEW.CustomItem1_Caption), '');
    NEW.CustomItem2_Caption := nullif(btrim(NEW.CustomItem2_Caption), '');
    NEW.CustomItem3_Caption := nullif(btrim(NEW.CustomItem3_Caption), '');
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Store_Setting_Rules
    BEFORE INSERT OR UPDATE ON Sal.Tbl_Store_Setting
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_Setting_Rules();

COMMENT ON FUNCTION Sal.Trg_Store_Setting_Rules IS
    'Checks what the shop settings name (tax and duty factors, custom item defaults). Trigger function of Trg_Store_Setting_Rules.';
COMMENT ON TRIGGER Trg_Store_Setting_Rules ON Sal.Tbl_Store_Setting IS
    'The shop settings'' factors are active tax and duty factors of the company; custom item defaults are values of their kind (Sal.Trg_Store_Setting_Rules).';
