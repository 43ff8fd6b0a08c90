-- The details of a purchase contract (its base contract, then amendments), for every writer, the
-- installation role's direct statements too: ordered by Priority, which the server gives a new detail (one
-- past the contract's highest, the contract locked meanwhile) and which, like the contract a detail belongs
-- to, never changes; only the latest detail of a contract changes or goes (its item rows and deductions go
-- with it, dbo.Trg_Buy_TreatyRows_Latest holds the rest), and its attachments go with it.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailTreaty_Order()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM 1 FROM Tbl_Buy_DefineTreaty t WHERE t.RecNo = NEW.RefTreaty AND t.Company + 0 = NEW.Company FOR UPDATE;
        NEW.Priority := coalesce((SELECT max(d.Priority) FROM Tbl_Buy_DetailTreaty d
                                   WHERE d.Company = NEW.Company AND d.RefTreaty = NEW.RefTreaty), 0) + 1;
        RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND (NEW.Company IS DISTINCT FROM OLD.Company OR NEW.RecNo IS DISTINCT FROM OLD.RecNo
                             OR NEW.RefTreaty IS DISTINCT FROM OLD.RefTreaty OR NEW.Priority IS DISTINCT FROM OLD.Priority) THEN
        RAISE EXCEPTION '%', 'قرارداد و ترتیب جزئیات قرارداد قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('treaty detail %s', OLD.RecNo);
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty d
                WHERE d.Company = OLD.Company AND d.RefTreaty = OLD.RefTreaty AND d.Priority > OLD.Priority) THEN
        RAISE EXCEPTION '%', 'برای این قرارداد جزئیات بعدی ثبت شده است و این جزئیات قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('treaty detail %s', OLD.RecNo);
    END IF;
    IF TG_OP = 'DELETE' THEN
        DELETE FROM Tbl_Buy_AttachFileTreaty a WHERE a.Company = OLD.Company AND a.RefTreaty = OLD.RecNo;
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailTreaty_Order() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailTreaty_Order BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Buy_DetailTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailTreaty_Order();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailTreaty_Order IS
    'Orders a contract''s details and lets only the latest change or go, for every writer. Trigger function of Trg_Buy_DetailTreaty_Order.';
COMMENT ON TRIGGER Trg_Buy_DetailTreaty_Order ON dbo.Tbl_Buy_DetailTreaty IS
    'Priority is the server''s; only the latest detail changes (dbo.Trg_Buy_DetailTreaty_Order).';
