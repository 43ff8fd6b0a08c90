-- The rules of a group-ledger line for every writer: the lines of a checked or definitive voucher never
-- change; a line is added or changed only as its voucher could be written (dbo.Fun_Arm_DocumentRefusal);
-- its Moein is one of its own company's chart, the key a member's line carries never standing for another
-- company's account.
CREATE OR REPLACE FUNCTION dbo.Trg_Arm_DetailDocumentRules()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_refusal text;
BEGIN
    SELECT h.* INTO v_head FROM (SELECT * FROM Tbl_Arm_HeadDocumentAccounting h
                                         WHERE h.RecNo = v_line.RefRecNo OFFSET 0) h
     WHERE h.Company = v_line.Company;
    IF FOUND AND v_head.DocumentStateNo >= 3 THEN
        RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND (OLD.Company, OLD.RefRecNo) IS DISTINCT FROM (NEW.Company, NEW.RefRecNo) THEN
        RAISE EXCEPTION 'ردیف سند به سند دیگری منتقل نمی شود' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    v_refusal := dbo.Fun_Arm_DocumentRefusal(v_head);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineMoein m WHERE m.RecNo = NEW.RNMoein OFFSET 0) m
        WHERE m.Company = NEW.Company) THEN
        RAISE EXCEPTION 'کد معین ردیف % در کدینگ شرکت سند نیست', NEW.Row USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Arm_DetailDocumentRules
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Arm_DetailDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Arm_DetailDocumentRules();

COMMENT ON FUNCTION dbo.Trg_Arm_DetailDocumentRules IS
    'Holds a group-ledger line to its voucher''s state and rules and to its company''s chart, for every writer.';
COMMENT ON TRIGGER Trg_Arm_DetailDocumentRules ON Tbl_Arm_DetailDocumentAccounting IS
    'Holds every write of a group-ledger line to its voucher''s rules (dbo.Trg_Arm_DetailDocumentRules).';
