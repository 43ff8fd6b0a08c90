-- A customer's credit entries, for every writer:
-- - within one customer, currency and kind the dates strictly increase in the order entries are made: an
--   entry is added or changed only when no other entry of them has the same or a later date (under a lock
--   per customer, so that two writers at once cannot both pass);
-- - the customer is a customer of the entry's company, the currency one of its currencies, the date a
--   solar date;
-- - once the customer's opening balance is settled (Sal.Fun_CreditOpeningSettled) its opening debt and
--   claims stay: no entry gets, changes or loses a debt or claim, and none that carries one moves or goes.
-- A definer, so that a user's write sees every entry of the customer, not only what its rights show.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_CreditCustomer_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_frozen constant text := 'پس از تسویه مانده ابتدای دوره مشتری، بدهی و مطالبات ابتدای دوره قابل تغییر نیست.';
BEGIN
    IF TG_OP <> 'INSERT' THEN
        PERFORM pg_advisory_xact_lock(hashtext('Sal.Tbl_CreditCustomer'), OLD.RefCustomer);
        IF (OLD.Debtor <> 0 OR OLD.Creditor <> 0)
           AND (TG_OP = 'DELETE' OR OLD.Debtor IS DISTINCT FROM NEW.Debtor
                OR OLD.Creditor IS DISTINCT FROM NEW.Creditor OR OLD.Company IS DISTINCT FROM NEW.Company
                OR OLD.RefCustomer IS DISTINCT FROM NEW.RefCustomer OR OLD.RefValuta IS DISTINCT FROM NEW.RefValuta)
           AND Sal.Fun_CreditOpeningSettled(OLD.Company, OLD.RefCustomer) THEN
            RAISE EXCEPTION '%', v_frozen USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Sal.Tbl_CreditCustomer'), NEW.RefCustomer);
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineCustomer c WHERE c.RecNo = NEW.RefCustomer OFFSET 0) c
        WHERE c.Company = NEW.Company) THEN
        RAISE EXCEPTION 'مشتری انتخابی وجود ندارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineValuta v WHERE v.RecNo = NEW.RefValuta OFFSET 0) v
        WHERE v.Company = NEW.Company) THEN
        RAISE EXCEPTION '%', 'نوع ارز را مشخص کنید.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(NEW.Date), false) THEN
        RAISE EXCEPTION '%', 'تاریخ را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_CreditCustomer e
                WHERE e.Company = NEW.Company AND e.RefCustomer = NEW.RefCustomer AND e.RefValuta = NEW.RefValuta
                  AND e.IndexKind = NEW.IndexKind AND e.Date >= NEW.Date
                  AND (TG_OP = 'INSERT' OR e.RecNo <> OLD.RecNo OR e.Company <> OLD.Company)) THEN
        RAISE EXCEPTION '%', 'امکان ثبت رکورد تکراری در یک تاریخ یا تاریخ کوچکتر وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF (NEW.Debtor <> 0 OR NEW.Creditor <> 0)
       AND (TG_OP = 'INSERT' OR OLD.Debtor IS DISTINCT FROM NEW.Debtor OR OLD.Creditor IS DISTINCT FROM NEW.Creditor
            OR OLD.RefCustomer IS DISTINCT FROM NEW.RefCustomer OR OLD.RefValuta IS DISTINCT FROM NEW.RefValuta)
       AND Sal.Fun_CreditOpeningSettled(NEW.Company, NEW.RefCustomer) THEN
        RAISE EXCEPTION '%', v_frozen USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_CreditCustomer_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_CreditCustomer_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_CreditCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_CreditCustomer_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_CreditCustomer_Rules IS
    'Trigger function of Trg_Sal_CreditCustomer_Rules.';
COMMENT ON TRIGGER Trg_Sal_CreditCustomer_Rules ON Sal.Tbl_CreditCustomer IS
    'Credit entries of one customer, currency and kind in increasing dates; the opening debt and claims stay once settled.';
