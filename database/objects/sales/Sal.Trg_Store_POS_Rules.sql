-- A terminal names a bank account of its own company and keeps its company; one that a settlement line
-- names is neither changed nor deleted. The row is locked first, so that a settlement line written at the
-- same moment (its key check shares the row) is either seen here or waits. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Store_POS_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        PERFORM 1 FROM Sal.Tbl_Store_POS p WHERE p.Id = OLD.Id FOR UPDATE;
        IF Sal.Fun_Store_POSInUse(OLD.Company, OLD.Id) THEN
            RAISE EXCEPTION 'اين رکورد قابل % نمي باشد.', CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'اصلاح' END
                USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.Id IS DISTINCT FROM OLD.Id THEN
            RAISE EXCEPTION 'شرکت دستگاه کارت خوان قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    NEW.POS_Serial := btrim(coalesce(NEW.POS_Serial, ''));
    IF (TG_OP = 'INSERT' OR NEW.RNAccountBank IS DISTINCT FROM OLD.RNAccountBank)
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineAccountBank a
                                              WHERE a.RecNo = NEW.RNAccountBank OFFSET 0) a
                        WHERE a.Company = NEW.Company AND a.Active = 1) THEN
        RAISE EXCEPTION 'حساب بانکی انتخابی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Store_POS_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_Store_POS
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_POS_Rules();

COMMENT ON FUNCTION Sal.Trg_Store_POS_Rules IS
    'A terminal names an active bank account of its company; one a settlement line names stays as it is. Trigger function of Trg_Store_POS_Rules.';
COMMENT ON TRIGGER Trg_Store_POS_Rules ON Sal.Tbl_Store_POS IS
    'A terminal''s bank account is its company''s; a terminal in use is neither changed nor deleted (Sal.Trg_Store_POS_Rules).';
