-- What a group-ledger voucher must be when the writing transaction commits, whoever wrote it: from the
-- temporary state on, balanced with an amount; its document and reference numbers inside its company's
-- range of the year and taken by no other voucher of its numbering scope (checked under the numbering
-- lock, so two writers cannot both pass). Deferred, so a save or a renumbering may pass through states
-- between its statements.
CREATE OR REPLACE FUNCTION dbo.Trg_Arm_DocumentCommitChecks()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_recno integer;
    v_head Tbl_Arm_HeadDocumentAccounting;
    v_debit numeric;
    v_credit numeric;
    v_range record;
    v_scope integer[];
BEGIN
    -- An edit mark taken or freed changes nothing these checks hold.
    IF TG_TABLE_NAME = 'tbl_arm_headdocumentaccounting' AND TG_OP = 'UPDATE'
       AND (to_jsonb(NEW) - ARRAY['isbusy', 'busypid', 'selected'])
           = (to_jsonb(OLD) - ARRAY['isbusy', 'busypid', 'selected']) THEN
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'tbl_arm_headdocumentaccounting' THEN
        v_company := NEW.Company;
        v_recno := NEW.RecNo;
    ELSIF TG_OP = 'DELETE' THEN
        v_company := OLD.Company;
        v_recno := OLD.RefRecNo;
    ELSE
        v_company := NEW.Company;
        v_recno := NEW.RefRecNo;
    END IF;
    SELECT h.* INTO v_head FROM (SELECT * FROM Tbl_Arm_HeadDocumentAccounting h WHERE h.RecNo = v_recno OFFSET 0) h
        WHERE h.Company = v_company;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_head.DocumentStateNo >= 2 THEN
        SELECT coalesce(sum(d.Debtor), 0), coalesce(sum(d.Creditor), 0) INTO v_debit, v_credit
          FROM Tbl_Arm_DetailDocumentAccounting d WHERE d.Company = v_company AND d.RefRecNo = v_recno;
        IF dbo.Fun_Arm_BalanceRefusal(v_debit, v_credit) IS NOT NULL THEN
            RAISE EXCEPTION '%', dbo.Fun_Arm_BalanceRefusal(v_debit, v_credit) USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_TABLE_NAME = 'tbl_arm_headdocumentaccounting' THEN
        PERFORM Main.SP_LockNumberSeries(dbo.Fun_Arm_TreeRoot(v_company), 'Tbl_Arm_HeadDocumentAccounting.DocumentNo',
                                         v_head.FiscalYear);
        SELECT r.StartNumber, r.EndNumber INTO v_range FROM dbo.Fun_Acc_VoucherRange(v_company, v_head.FiscalYear) r;
        IF coalesce(v_range.EndNumber, 0) = 0 THEN
            RAISE EXCEPTION '%', dbo.Fun_Acc_NumberingUnset() USING ERRCODE = 'check_violation';
        END IF;
        IF v_head.DocumentNo NOT BETWEEN v_range.StartNumber AND v_range.EndNumber THEN
            RAISE EXCEPTION 'شماره سند در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_head.AdvertNo NOT BETWEEN v_range.StartNumber AND v_range.EndNumber THEN
            RAISE EXCEPTION 'شماره عطف در محدوده تعریف شده نمی باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_scope := dbo.Fun_Arm_NumberScope(v_company);
        IF EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = ANY (v_scope) AND h.FiscalYear = v_head.FiscalYear
                      AND (h.DocumentNo = v_head.DocumentNo OR h.AdvertNo = v_head.AdvertNo)
                      AND (h.Company, h.RecNo) <> (v_company, v_recno)) THEN
            RAISE EXCEPTION 'شماره سند یا عطف % در گروه تکراری است', v_head.DocumentNo
                USING ERRCODE = 'unique_violation';
        END IF;
    END IF;
    RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS Trg_Arm_HeadCommitChecks ON Tbl_Arm_HeadDocumentAccounting;
CREATE CONSTRAINT TRIGGER Trg_Arm_HeadCommitChecks AFTER INSERT OR UPDATE ON Tbl_Arm_HeadDocumentAccounting
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Arm_DocumentCommitChecks();
DROP TRIGGER IF EXISTS Trg_Arm_DetailCommitChecks ON Tbl_Arm_DetailDocumentAccounting;
CREATE CONSTRAINT TRIGGER Trg_Arm_DetailCommitChecks
    AFTER INSERT OR UPDATE OR DELETE ON Tbl_Arm_DetailDocumentAccounting
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Arm_DocumentCommitChecks();

COMMENT ON FUNCTION dbo.Trg_Arm_DocumentCommitChecks IS
    'At commit: a group-ledger voucher from the temporary state on balances, its numbers lie in the range and are unique in the numbering scope.';
COMMENT ON TRIGGER Trg_Arm_HeadCommitChecks ON Tbl_Arm_HeadDocumentAccounting IS
    'At commit: balance from the temporary state on, numbers in range and unique in the group (dbo.Trg_Arm_DocumentCommitChecks).';
COMMENT ON TRIGGER Trg_Arm_DetailCommitChecks ON Tbl_Arm_DetailDocumentAccounting IS
    'At commit: the changed lines'' voucher balances from the temporary state on (dbo.Trg_Arm_DocumentCommitChecks).';
