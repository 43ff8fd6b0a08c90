-- A service keeps its key, company and kind: each kind's window writes only its own kind, so an edit in one
-- window never moves a service into another's list. For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DefineService_Rules()
RETURNS trigger LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.RecNo <> OLD.RecNo OR NEW.Company <> OLD.Company THEN
        RAISE EXCEPTION 'کلید خدمت قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.KindService IS DISTINCT FROM OLD.KindService THEN
        RAISE EXCEPTION 'نوع خدمت قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_DefineService_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineService_Rules BEFORE UPDATE ON Sal.Tbl_DefineService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_DefineService_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_DefineService_Rules IS
    'Keeps a service''s key and kind for every writer. Trigger function of Trg_Sal_DefineService_Rules on Sal.Tbl_DefineService.';
COMMENT ON TRIGGER Trg_Sal_DefineService_Rules ON Sal.Tbl_DefineService IS
    'A service keeps its key, company and kind (Sal.Trg_Sal_DefineService_Rules).';
