-- What a shop user's defaults name must exist in the company and be active: the user, the warehouse, the
-- customer, the seller, the sale centre, method and delivery site and the treasury cash box. (The shop
-- cash box and the process are held by the table's keys: one of the user's boxes, a shop process.) Empty
-- keys become null. A value the row already had is not asked again, so a customer made inactive later
-- does not block the other fields' change. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Store_DefaultUserInfo_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_new boolean := TG_OP = 'INSERT';
BEGIN
    NEW.RecNo_Process := nullif(NEW.RecNo_Process, 0);
    NEW.RecNo_Cellar := nullif(NEW.RecNo_Cellar, 0);
    NEW.RecNo_Customer := nullif(NEW.RecNo_Customer, 0);
    NEW.RecNo_Seller := nullif(NEW.RecNo_Seller, 0);
    NEW.Id_StoreCashBox := nullif(NEW.Id_StoreCashBox, 0);
    NEW.RecNo_SaleCenter := nullif(NEW.RecNo_SaleCenter, 0);
    NEW.RecNo_SaleMethod := nullif(NEW.RecNo_SaleMethod, 0);
    NEW.RecNo_DeliverySite := nullif(NEW.RecNo_DeliverySite, 0);
    NEW.RecNo_AccCash := nullif(NEW.RecNo_AccCash, 0);
    IF NOT v_new AND NEW.Company IS DISTINCT FROM OLD.Company THEN
        RAISE EXCEPTION 'شرکت اطلاعات پیش فرض قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF (v_new OR NEW.UserId IS DISTINCT FROM OLD.UserId)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Main_DefineUser u WHERE u.UserID = NEW.UserId OFFSET 0) u
                        WHERE u.Company = NEW.Company AND u.Active = 1) THEN
        RAISE EXCEPTION 'کاربر انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_Cellar IS NOT NULL AND (v_new OR NEW.RecNo_Cellar IS DISTINCT FROM OLD.RecNo_Cellar)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellar c
                                              WHERE c.RecNo = NEW.RecNo_Cellar OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.Active = 1) THEN
        RAISE EXCEPTION 'انبار انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_Customer IS NOT NULL AND (v_new OR NEW.RecNo_Customer IS DISTINCT FROM OLD.RecNo_Customer)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineCustomer c
                                              WHERE c.RecNo = NEW.RecNo_Customer OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.IsActive = 1) THEN
        RAISE EXCEPTION 'مشتری انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_Seller IS NOT NULL AND (v_new OR NEW.RecNo_Seller IS DISTINCT FROM OLD.RecNo_Seller)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSeller s
                                              WHERE s.RecNo = NEW.RecNo_Seller OFFSET 0) s
                        WHERE s.Company = NEW.Company AND s.IsActive = 1) THEN
        RAISE EXCEPTION 'واسط فروش انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_SaleCenter IS NOT NULL AND (v_new OR NEW.RecNo_SaleCenter IS DISTINCT FROM OLD.RecNo_SaleCenter)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSaleCenter c
                                              WHERE c.RecNo = NEW.RecNo_SaleCenter OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.IsActive = 1) THEN
        RAISE EXCEPTION 'مرکز فروش انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_SaleMethod IS NOT NULL AND (v_new OR NEW.RecNo_SaleMethod IS DISTINCT FROM OLD.RecNo_SaleMethod)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSaleMethod m
                                              WHERE m.RecNo = NEW.RecNo_SaleMethod OFFSET 0) m
                        WHERE m.Company = NEW.Company AND m.IsActive = 1) THEN
        RAISE EXCEPTION 'نحوه فروش انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_DeliverySite IS NOT NULL AND (v_new OR NEW.RecNo_DeliverySite IS DISTINCT FROM OLD.RecNo_DeliverySite)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineDeliverySite d
                                              WHERE d.RecNo = NEW.RecNo_DeliverySite OFFSET 0) d
                        WHERE d.Company = NEW.Company AND d.IsActive = 1) THEN
        RAISE EXCEPTION 'مکان تحویل انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RecNo_AccCash IS NOT NULL AND (v_new OR NEW.RecNo_AccCash IS DISTINCT FROM OLD.RecNo_AccCash)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCash c WHERE c.RecNo = NEW.RecNo_AccCash OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.Active = 1) THEN
        RAISE EXCEPTION 'صندوق خزانه داری انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Store_DefaultUserInfo_Rules
    BEFORE INSERT OR UPDATE ON Sal.Tbl_Store_DefaultUserInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_DefaultUserInfo_Rules();

COMMENT ON FUNCTION Sal.Trg_Store_DefaultUserInfo_Rules IS
    'Checks what a shop user''s defaults name (user, warehouse, customer, seller, centre, method, site, treasury cash box). Trigger function of Trg_Store_DefaultUserInfo_Rules.';
COMMENT ON TRIGGER Trg_Store_DefaultUserInfo_Rules ON Sal.Tbl_Store_DefaultUserInfo IS
    'What a shop user''s defaults name exists in its company and is active (Sal.Trg_Store_DefaultUserInfo_Rules).';
