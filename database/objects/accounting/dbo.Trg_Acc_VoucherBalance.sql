-- A voucher from the temporary state up is balanced: its debit and credit sums differ by less than 0.001.
-- Every statement on the lines marks the vouchers it touched, also the one a line leaves, and every one on
-- the headers the vouchers whose state, company or year it changed (Acc.Tbl_VoucherBalanceDue); a new
-- header marks its voucher when its lines came first (dbo.Trg_Acc_HeadDocumentInserted), else it has none
-- yet and marks nothing; the voucher save's new voucher is not marked at all, as the save sums its lines
-- itself before it writes them. A deferred check, at commit or when a writer asks for the constraints at once, sums each marked
-- voucher once and takes its marks away, so a later write marks it again. Neither the marks nor the check
-- answer to a setting of the session.

-- A voucher's marks, checked now: takes them away and refuses a voucher from the temporary state up whose
-- sums differ. The deferred check asks it for each mark; the save asks it before it takes the numbering
-- lock, so that its commit has nothing left to sum under that lock.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_CheckVoucherBalance(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_state smallint;
    v_difference numeric;
BEGIN
    DELETE FROM Acc.Tbl_VoucherBalanceDue d WHERE d.Company = p_company AND d.RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT h.DocumentStateNo INTO v_state FROM (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h
                                                        WHERE h.RecNo = p_recno OFFSET 0) h
     WHERE h.Company = p_company;
    IF NOT FOUND OR v_state < 2 THEN
        RETURN;
    END IF;
    SELECT coalesce(sum(d.Debtor), 0) - coalesce(sum(d.Creditor), 0) INTO v_difference
      FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = p_recno;
    IF abs(v_difference) >= 0.001 THEN
        RAISE EXCEPTION 'سند برای موقت شدن تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_CheckVoucherBalance(integer, integer) FROM PUBLIC;

CREATE OR REPLACE FUNCTION dbo.Trg_Acc_VoucherBalance()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- A statement on the headers or lines: mark the vouchers it touched (a header only when its state,
    -- company or year changed).
    IF TG_TABLE_NAME = 'tbl_acc_headdocumentaccounting' THEN
        -- Asked by a set difference, which no plan makes grow with the square of the rows (the plan is kept
        -- from the session's first, small, statement); a header without a year has no old row of its year.
        INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
        SELECT x.Company, x.RecNo FROM (
            SELECT n.Company, n.RecNo, n.DocumentStateNo, n.FiscalYear FROM Balance_New n
            EXCEPT
            SELECT o.Company, o.RecNo, o.DocumentStateNo, o.FiscalYear FROM Balance_Old o WHERE o.FiscalYear IS NOT NULL) x;
        RETURN NULL;
    ELSIF TG_TABLE_NAME = 'tbl_acc_detaildocumentaccounting' AND TG_OP = 'INSERT' THEN
        -- The voucher save's lines of a new voucher, whose balance it summed over these very lines, mark
        -- nothing: its pass for that statement alone ('voucher save new lines', which only the installation
        -- role's functions switch).
        IF Main.Fun_RuleSwitchedOff('voucher save new lines') THEN
            RETURN NULL;
        END IF;
        INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
        SELECT DISTINCT n.Company, n.RefRecNo FROM Balance_New n;
        RETURN NULL;
    ELSIF TG_TABLE_NAME = 'tbl_acc_detaildocumentaccounting' AND TG_OP = 'UPDATE' THEN
        INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
        SELECT n.Company, n.RefRecNo FROM Balance_New n UNION SELECT o.Company, o.RefRecNo FROM Balance_Old o;
        RETURN NULL;
    ELSIF TG_TABLE_NAME = 'tbl_acc_detaildocumentaccounting' THEN
        INSERT INTO Acc.Tbl_VoucherBalanceDue (Company, RecNo)
        SELECT DISTINCT o.Company, o.RefRecNo FROM Balance_Old o;
        RETURN NULL;
    END IF;

    -- A mark, checked: the first check of a voucher takes all its marks, so the others pass at once.
    PERFORM dbo.SP_Acc_CheckVoucherBalance(NEW.Company, NEW.RecNo);
    RETURN NULL;
END $$;

-- Constraint and transition-table triggers cannot be replaced in place: the file's one transaction drops
-- and makes them again.
DROP TRIGGER IF EXISTS Trg_Acc_HeadDocumentBalance ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailDocumentBalance ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_VoucherBalanceCheck ON Acc.Tbl_VoucherBalanceDue;
DROP TRIGGER IF EXISTS Trg_Acc_HeadBalanceDue_Insert ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_HeadBalanceDue_Update ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailBalanceDue_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailBalanceDue_Update ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailBalanceDue_Delete ON Tbl_Acc_DetailDocumentAccounting;
CREATE CONSTRAINT TRIGGER Trg_Acc_VoucherBalanceCheck
    AFTER INSERT ON Acc.Tbl_VoucherBalanceDue
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();
CREATE TRIGGER Trg_Acc_HeadBalanceDue_Update AFTER UPDATE ON Tbl_Acc_HeadDocumentAccounting
    REFERENCING OLD TABLE AS Balance_Old NEW TABLE AS Balance_New
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();
CREATE TRIGGER Trg_Acc_DetailBalanceDue_Insert AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Balance_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();
CREATE TRIGGER Trg_Acc_DetailBalanceDue_Update AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Balance_Old NEW TABLE AS Balance_New
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();
CREATE TRIGGER Trg_Acc_DetailBalanceDue_Delete AFTER DELETE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Balance_Old FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_VoucherBalance();

COMMENT ON FUNCTION dbo.SP_Acc_CheckVoucherBalance IS
    'Checks a marked voucher''s balance now and takes its marks away. Called by dbo.Trg_Acc_VoucherBalance and dbo.SP_Acc_SaveDocument.';
COMMENT ON FUNCTION dbo.Trg_Acc_VoucherBalance IS
    'Marks the vouchers a statement on the voucher headers or lines touched, and refuses at commit a marked voucher in state 2 or above whose debit and credit sums differ by 0.001 or more.';
COMMENT ON TRIGGER Trg_Acc_VoucherBalanceCheck ON Acc.Tbl_VoucherBalanceDue IS
    'Checks the balance of each marked voucher, at commit (dbo.Trg_Acc_VoucherBalance).';
COMMENT ON TRIGGER Trg_Acc_HeadBalanceDue_Update ON Tbl_Acc_HeadDocumentAccounting IS
    'Marks vouchers whose state, company or year changed for the balance check (dbo.Trg_Acc_VoucherBalance).';
COMMENT ON TRIGGER Trg_Acc_DetailBalanceDue_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'Marks the vouchers of new lines for the balance check (dbo.Trg_Acc_VoucherBalance).';
COMMENT ON TRIGGER Trg_Acc_DetailBalanceDue_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'Marks the vouchers changed lines belong to and leave for the balance check (dbo.Trg_Acc_VoucherBalance).';
COMMENT ON TRIGGER Trg_Acc_DetailBalanceDue_Delete ON Tbl_Acc_DetailDocumentAccounting IS
    'Marks the vouchers of deleted lines for the balance check (dbo.Trg_Acc_VoucherBalance).';
