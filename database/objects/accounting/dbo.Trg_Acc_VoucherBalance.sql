-- A voucher from the temporary state up is balanced: its debit and credit sums differ by less than 0.001.
-- Checked when the transaction commits, so a writer may add the lines one by one; each voucher is summed
-- once per transaction however many of its lines changed.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_VoucherBalance()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_recno integer;
    v_memo text;
    v_state smallint;
    v_difference numeric;
BEGIN
    IF TG_TABLE_NAME = 'tbl_acc_headdocumentaccounting' THEN
        v_company := NEW.Company;
        v_recno := NEW.RecNo;
    ELSIF TG_OP = 'DELETE' THEN
        v_company := OLD.Company;
        v_recno := OLD.RefRecNo;
    ELSE
        v_company := NEW.Company;
        v_recno := NEW.RefRecNo;
    END IF;
    v_memo := format('tarvanel.balanced_%s_%s', v_company, v_recno);
    IF current_setting(v_memo, true) = txid_current()::text THEN
        RETURN NULL;
    END IF;
    PERFORM set_config(v_memo, txid_current()::text, true);

    SELECT DocumentStateNo INTO v_state FROM Tbl_Acc_HeadDocumentAccounting
     WHERE Company = v_company AND RecNo = v_recno;
    IF NOT FOUND OR v_state < 2 THEN
        RETURN NULL;
    END IF;
    SELECT coalesce(sum(Debtor), 0) - coalesce(sum(Creditor), 0) INTO v_difference
      FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = v_company AND RefRecNo = v_recno;
    IF abs(v_difference) >= 0.001 THEN
        RAISE EXCEPTION 'سند برای موقت شدن تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

-- A constraint trigger cannot be replaced in place: the file's one transaction drops and makes it again.
DROP TRIGGER IF EXISTS Trg_Acc_HeadDocumentBalance ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailDocumentBalance ON Tbl_Acc_DetailDocumentAccounting;
CREATE CONSTRAINT TRIGGER Trg_Acc_HeadDocumentBalance
    AFTER INSERT OR UPDATE OF DocumentStateNo ON Tbl_Acc_HeadDocumentAccounting
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();
CREATE CONSTRAINT TRIGGER Trg_Acc_DetailDocumentBalance
    AFTER INSERT OR UPDATE OR DELETE ON Tbl_Acc_DetailDocumentAccounting
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();

COMMENT ON FUNCTION dbo.Trg_Acc_VoucherBalance IS
    'Refuses, at commit, a voucher in state 2 or above whose debit and credit sums differ by 0.001 or more.';
COMMENT ON TRIGGER Trg_Acc_HeadDocumentBalance ON Tbl_Acc_HeadDocumentAccounting IS
    'Checks the balance of a voucher raised to state 2 or above, at commit (dbo.Trg_Acc_VoucherBalance).';
COMMENT ON TRIGGER Trg_Acc_DetailDocumentBalance ON Tbl_Acc_DetailDocumentAccounting IS
    'Checks the balance of the voucher whose lines changed, at commit (dbo.Trg_Acc_VoucherBalance).';
