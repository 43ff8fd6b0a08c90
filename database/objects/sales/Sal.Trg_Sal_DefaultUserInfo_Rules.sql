-- What a user's default row names must exist in its company and be active: the user, the sale form, the
-- process (0: every process; else one whose steps hold the form), the sale centre, method and delivery
-- site, the customer, and the warehouse, which must be one the row's user may issue from for that form.
-- Empty keys become null (the process 0). A value the row already had is not asked again, so a customer
-- or centre made inactive later does not block the other fields' change. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefaultUserInfo_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_new boolean := TG_OP = 'INSERT';
BEGIN
    NEW.RefProcess := coalesce(NEW.RefProcess, 0);
    NEW.RefSaleCenter := nullif(NEW.RefSaleCenter, 0);
    NEW.RefSaleMethod := nullif(NEW.RefSaleMethod, 0);
    NEW.RefDeliverySite := nullif(NEW.RefDeliverySite, 0);
    NEW.RefCustomer := nullif(NEW.RefCustomer, 0);
    NEW.CellarCode := nullif(btrim(NEW.CellarCode), '');
    IF NOT v_new AND NEW.Company IS DISTINCT FROM OLD.Company THEN
        RAISE EXCEPTION 'شرکت اطلاعات پیش فرض قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;

    IF (v_new OR NEW.RefUser IS DISTINCT FROM OLD.RefUser)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Main_DefineUser u WHERE u.UserID = NEW.RefUser OFFSET 0) u
                        WHERE u.Company = NEW.Company AND u.Active = 1) THEN
        RAISE EXCEPTION 'کاربر انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF (v_new OR NEW.RefForm IS DISTINCT FROM OLD.RefForm)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineForm f WHERE f.RecNo = NEW.RefForm OFFSET 0) f
                        WHERE f.Company = NEW.Company AND f.IsActive = 1) THEN
        RAISE EXCEPTION 'فرم انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefProcess <> 0
       AND (v_new OR NEW.RefProcess IS DISTINCT FROM OLD.RefProcess OR NEW.RefForm IS DISTINCT FROM OLD.RefForm)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineProcess p WHERE p.RecNo = NEW.RefProcess OFFSET 0) p
                         JOIN Sal.Tbl_ProcessForm s ON s.Company = p.Company AND s.RefProcess = p.RecNo
                        WHERE p.Company = NEW.Company AND p.IsActive = 1
                          AND s.RefForm = NEW.RefForm) THEN
        RAISE EXCEPTION 'فرآیند انتخابی معتبر نیست یا فرم انتخابی از مراحل آن نیست.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefSaleCenter IS NOT NULL AND (v_new OR NEW.RefSaleCenter IS DISTINCT FROM OLD.RefSaleCenter)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSaleCenter c
                                              WHERE c.RecNo = NEW.RefSaleCenter OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.IsActive = 1) THEN
        RAISE EXCEPTION 'مرکز فروش انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefSaleMethod IS NOT NULL AND (v_new OR NEW.RefSaleMethod IS DISTINCT FROM OLD.RefSaleMethod)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineSaleMethod m
                                              WHERE m.RecNo = NEW.RefSaleMethod OFFSET 0) m
                        WHERE m.Company = NEW.Company AND m.IsActive = 1) THEN
        RAISE EXCEPTION 'نحوه فروش انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefDeliverySite IS NOT NULL AND (v_new OR NEW.RefDeliverySite IS DISTINCT FROM OLD.RefDeliverySite)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineDeliverySite d
                                              WHERE d.RecNo = NEW.RefDeliverySite OFFSET 0) d
                        WHERE d.Company = NEW.Company AND d.IsActive = 1) THEN
        RAISE EXCEPTION 'مکان تحویل انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RefCustomer IS NOT NULL AND (v_new OR NEW.RefCustomer IS DISTINCT FROM OLD.RefCustomer)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineCustomer c
                                              WHERE c.RecNo = NEW.RefCustomer OFFSET 0) c
                        WHERE c.Company = NEW.Company AND c.IsActive = 1) THEN
        RAISE EXCEPTION 'مشتری انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- The warehouse follows the user and the form as well: either change asks it again.
    IF NEW.CellarCode IS NOT NULL
       AND (v_new OR NEW.CellarCode IS DISTINCT FROM OLD.CellarCode OR NEW.RefUser IS DISTINCT FROM OLD.RefUser
            OR NEW.RefForm IS DISTINCT FROM OLD.RefForm)
       AND NOT EXISTS (SELECT 1 FROM Sal.Fun_CellarsOfUser(NEW.Company, NEW.RefUser, NEW.RefForm) w
                        WHERE w.CodeCellar = NEW.CellarCode) THEN
        RAISE EXCEPTION 'انبار انتخابی برای کاربر و فرم انتخابی مجاز نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_DefaultUserInfo_Rules
    BEFORE INSERT OR UPDATE ON Sal.Tbl_DefaultUserInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefaultUserInfo_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefaultUserInfo_Rules IS
    'Checks what a user''s default row names (user, form, process, centre, method, site, customer, the user''s warehouse). Trigger function of Trg_Sal_DefaultUserInfo_Rules.';
COMMENT ON TRIGGER Trg_Sal_DefaultUserInfo_Rules ON Sal.Tbl_DefaultUserInfo IS
    'What a default row names exists in its company and is active; the warehouse is one the row''s user may issue from (Sal.Trg_Sal_DefaultUserInfo_Rules).';
