-- The items of contract lines, for every writer, under the contract's row lock: only the last line's items
-- change; an item that a counted sale document sold, or a production activity of the contract produces,
-- is neither replaced nor removed. An item is an item of
-- the company (goods) or a sale service (services) in one of its units; its main-unit and second-unit
-- quantities are the server's, from the typed quantity and the item's ratio (Each main units are Equal
-- second units), to 3 decimals.
CREATE OR REPLACE FUNCTION Sal.Trg_ObjectTreaty_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_line Sal.Tbl_DetailTreaty%ROWTYPE;
    v_item record;
    v_found boolean;
BEGIN
    SELECT d.* INTO v_line FROM (SELECT * FROM Sal.Tbl_DetailTreaty d
                                         WHERE d.RecNo = CASE WHEN TG_OP = 'DELETE' THEN OLD.RefRecNo ELSE NEW.RefRecNo END OFFSET 0) d
     WHERE d.Company = v_company;
    IF NOT FOUND THEN
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        RAISE EXCEPTION 'قرارداد انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineTreaty t WHERE t.RecNo = v_line.RefTreaty AND t.Company + 0 = v_company
       FOR NO KEY UPDATE;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo) THEN
        RAISE EXCEPTION 'قرارداد و ترتیب الحاقیه قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d
                WHERE d.Company = v_company AND d.RefTreaty = v_line.RefTreaty AND d.Priority > v_line.Priority) THEN
        RAISE EXCEPTION 'بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF (TG_OP = 'DELETE' OR (NEW.KindOfService, NEW.RefObject) IS DISTINCT FROM (OLD.KindOfService, OLD.RefObject))
       AND TG_OP <> 'INSERT'
       AND EXISTS (SELECT 1 FROM Sal.Fun_TreatySold(v_company, v_line.RefTreaty, OLD.KindOfService, OLD.RefObject)) THEN
        RAISE EXCEPTION 'از رکورد انتخابی در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF (TG_OP = 'DELETE' OR (NEW.KindOfService, NEW.RefObject) IS DISTINCT FROM (OLD.KindOfService, OLD.RefObject))
       AND TG_OP <> 'INSERT' AND coalesce(OLD.KindOfService, 1) = 1
       AND Sal.Fun_TreatyInProduction(v_company, v_line.RefTreaty, OLD.RefObject) THEN
        RAISE EXCEPTION 'از رکورد انتخابی در اسناد تولید استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;

    IF NEW.KindOfService = 2 THEN
        SELECT s.RNScruple::integer AS Main, s.RNScruple::integer AS Second, NULL::numeric AS Each,
               NULL::numeric AS Equal, coalesce(s.Active, 1)::integer AS Active INTO v_item
          FROM (SELECT * FROM Sal.Tbl_DefineService s WHERE s.RecNo = NEW.RefObject OFFSET 0) s
              WHERE s.Company = v_company;
        v_found := FOUND;
        NEW.RefBarCode := NULL;
    ELSE
        SELECT o.RNScruple::integer AS Main, o.RNSecScruple::integer AS Second, o.Each::numeric AS Each,
               o.Equal::numeric AS Equal, o.Active::integer AS Active INTO v_item
          FROM (SELECT * FROM Tbl_Clr_DefineObject o WHERE o.RecNo = NEW.RefObject OFFSET 0) o
              WHERE o.Company = v_company;
        v_found := FOUND;
    END IF;
    IF NOT v_found OR (TG_OP = 'INSERT' OR (NEW.KindOfService, NEW.RefObject) IS DISTINCT FROM (OLD.KindOfService, OLD.RefObject))
                          AND v_item.Active <> 1 THEN
        RAISE EXCEPTION 'کد محصول را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RefScruple IS NULL OR NEW.RefScruple NOT IN (v_item.Main, coalesce(v_item.Second, v_item.Main)) THEN
        RAISE EXCEPTION 'واحد سنجش را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.Qty, 0) <= 0 THEN
        RAISE EXCEPTION 'مقدار محصول را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(NEW.Rate, 0) <= 0 AND coalesce(NEW.CurRate, 0) <= 0 THEN
        RAISE EXCEPTION 'نرخ را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RefBarCode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_ObjectBarCode b
                                                                         WHERE b.RecNo = NEW.RefBarCode OFFSET 0) b
                                                   WHERE b.Company = v_company
                                                     AND b.RNObject = NEW.RefObject) THEN
        NEW.RefBarCode := NULL;
    END IF;
    NEW.Rate := coalesce(NEW.Rate, 0);
    NEW.CurRate := coalesce(NEW.CurRate, 0);
    NEW.Each := v_item.Each;
    NEW.Equal := v_item.Equal;
    IF NEW.RefScruple = v_item.Main THEN
        NEW.PriQty := round(NEW.Qty, 3);
        NEW.ForQty := CASE WHEN v_item.Second IS NOT NULL AND v_item.Second <> v_item.Main AND v_item.Each > 0
                           THEN round(NEW.Qty * v_item.Equal / v_item.Each, 3) ELSE round(NEW.Qty, 3) END;
    ELSE
        NEW.ForQty := round(NEW.Qty, 3);
        NEW.PriQty := round(NEW.Qty * v_item.Each / v_item.Equal, 3);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_ObjectTreaty_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_ObjectTreaty_Rules BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_ObjectTreaty
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_ObjectTreaty_Rules();

COMMENT ON FUNCTION Sal.Trg_ObjectTreaty_Rules IS
    'Holds the items of sale contract lines. Trigger function of Trg_ObjectTreaty_Rules.';
COMMENT ON TRIGGER Trg_ObjectTreaty_Rules ON Sal.Tbl_ObjectTreaty IS
    'Only the last line''s items change, a sold or produced item stays, quantities in the main and second unit are the server''s (Sal.Trg_ObjectTreaty_Rules).';
