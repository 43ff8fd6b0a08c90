-- A sale centre, delivery site, sale method or service in use (Sal.Fun_MasterUse; the kind is the trigger's
-- argument) stays, and only its active flag may change (a service's names as said below). For every
-- writer, the installation's role included.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_MasterInUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
    -- The active flag, a service's Latin name and the mark of a row sent to the branches may change while
    -- in use; a service's name too for a user who may retitle what is in use (right 36).
    v_free text[] := ARRAY['isactive', 'active', 'servicenameen', 'registrykey']
                     || CASE WHEN TG_ARGV[0] = 'Service' AND TG_OP = 'UPDATE' AND Main.Fun_HasRight(36)
                             THEN ARRAY['servicename'] ELSE '{}'::text[] END;
BEGIN
    IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) - v_free) = (to_jsonb(OLD) - v_free) THEN
        RETURN NEW;
    END IF;
    -- The row first, then the check: a writer of sale documents holds it FOR KEY SHARE until it commits
    -- (Sal.Trg_HeadDocument_MasterLock), so a document written at the same moment is seen (by a fresh
    -- snapshot: under READ COMMITTED).
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    EXECUTE format('SELECT 1 FROM %I.%I WHERE Company = $1 AND RecNo = $2 FOR UPDATE', TG_TABLE_SCHEMA, TG_TABLE_NAME)
       USING OLD.Company, OLD.RecNo;
    v_use := Sal.Fun_MasterUse(OLD.Company, TG_ARGV[0], OLD.RecNo);
    IF v_use IS NULL THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'foreign_key_violation';
    END IF;
    RAISE EXCEPTION '% کد و عنوان آن قابل تغییر نیست.', v_use USING ERRCODE = 'foreign_key_violation';
END $$;

CREATE OR REPLACE TRIGGER Trg_Sal_MasterInUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineSaleCenter
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_MasterInUse('SaleCenter');
CREATE OR REPLACE TRIGGER Trg_Sal_MasterInUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineDeliverySite
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_MasterInUse('DeliverySite');
CREATE OR REPLACE TRIGGER Trg_Sal_MasterInUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineSaleMethod
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_MasterInUse('SaleMethod');
CREATE OR REPLACE TRIGGER Trg_Sal_MasterInUse
    BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_MasterInUse('Service');

COMMENT ON FUNCTION Sal.Trg_Sal_MasterInUse IS
    'Trigger function of Trg_Sal_MasterInUse on the sale centres, delivery sites, sale methods and services.';
COMMENT ON TRIGGER Trg_Sal_MasterInUse ON Sal.Tbl_DefineSaleCenter IS
    'A centre in use keeps its code, cost centre and server and cannot be deleted.';
COMMENT ON TRIGGER Trg_Sal_MasterInUse ON Sal.Tbl_DefineDeliverySite IS
    'A site in use keeps its code and names and cannot be deleted.';
COMMENT ON TRIGGER Trg_Sal_MasterInUse ON Sal.Tbl_DefineSaleMethod IS
    'A method in use keeps its code and names and cannot be deleted.';
COMMENT ON TRIGGER Trg_Sal_MasterInUse ON Sal.Tbl_DefineService IS
    'A service named by a sale, price, factor or warehouse row keeps its code, its name (but for right 36), unit and kind, and cannot be deleted.';
