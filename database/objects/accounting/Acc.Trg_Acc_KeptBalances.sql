-- Keeps the ledger's balances (Acc.Tbl_MonthBalance, and below the Moein Acc.Tbl_MonthDetailBalance) by
-- delta for every writer: each statement on the voucher lines, and each on the headers that moves vouchers
-- to another year, month, branch, species, state or system mark, appends its differences, summed per key, to the
-- deltas (Acc.SP_Acc_AppendBalanceDeltas). A balance is the lines
-- joined to their headers; a statement changes one of the two tables, so its difference is what its new
-- rows bring with the other table as it is, less what its old rows took. A header is deleted after its
-- lines (the lines' foreign key), so that statement moves no balance; one inserted after its lines brings
-- them in (dbo.Trg_Acc_HeadDocumentInserted; the voucher save brings its own in itself). Emptying
-- the lines (TRUNCATE, which only the installation role may do) empties the balances.
CREATE OR REPLACE FUNCTION Acc.Trg_Acc_KeptBalances()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'TRUNCATE' THEN
        DELETE FROM Acc.Tbl_MonthBalanceDelta;
        DELETE FROM Acc.Tbl_MonthBalance;
        DELETE FROM Acc.Tbl_MonthDetailBalanceDelta;
        DELETE FROM Acc.Tbl_MonthDetailBalance;
    ELSIF TG_TABLE_NAME = 'tbl_acc_headdocumentaccounting' THEN
        -- A statement that moved no voucher (numbers, totals, descriptions, marks) moves no balance: each
        -- voucher's new row is one of the old rows (an update keeps the count of distinct keys).
        IF NOT EXISTS (SELECT n.Company, n.RecNo, n.FiscalYear, n.DocumentDate, n.RNArm, n.CodeDocumentSpecies,
                              n.DocumentStateNo, n.SystemDocument
                         FROM Balance_New n
                       EXCEPT
                       SELECT o.Company, o.RecNo, o.FiscalYear, o.DocumentDate, o.RNArm, o.CodeDocumentSpecies,
                              o.DocumentStateNo, o.SystemDocument
                         FROM Balance_Old o) THEN
            RETURN NULL;
        END IF;
        PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
            SELECT ROW(h.Sign, h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
                   coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
                   coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
                   d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject,
                   d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                   d.RNSaleGroupCustomer, coalesce(h.SystemDocument, 0))::Acc.Typ_BalanceLine
              FROM (SELECT 1 AS Sign, n.Company, n.RecNo, n.FiscalYear, n.DocumentDate, n.RNArm, n.CodeDocumentSpecies, n.DocumentStateNo, n.SystemDocument
                      FROM Balance_New n
                    EXCEPT ALL
                    SELECT 1, o.Company, o.RecNo, o.FiscalYear, o.DocumentDate, o.RNArm, o.CodeDocumentSpecies, o.DocumentStateNo, o.SystemDocument
                      FROM Balance_Old o
                    UNION ALL
                    (SELECT -1, o.Company, o.RecNo, o.FiscalYear, o.DocumentDate, o.RNArm, o.CodeDocumentSpecies, o.DocumentStateNo, o.SystemDocument
                       FROM Balance_Old o
                     EXCEPT ALL
                     SELECT -1, n.Company, n.RecNo, n.FiscalYear, n.DocumentDate, n.RNArm, n.CodeDocumentSpecies, n.DocumentStateNo, n.SystemDocument
                       FROM Balance_New n)) h
              JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo));
    ELSIF TG_OP = 'INSERT' THEN
        -- The voucher save's lines of a new voucher, before its header: the save adds them itself
        -- (dbo.SP_Acc_AdoptVoucherLines), and here they would join no header.
        IF Main.Fun_RuleSwitchedOff('voucher save new lines') THEN
            RETURN NULL;
        END IF;
        PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
            SELECT ROW(1, h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
                   coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
                   coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
                   d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject,
                   d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                   d.RNSaleGroupCustomer, coalesce(h.SystemDocument, 0))::Acc.Typ_BalanceLine
              FROM Balance_New d
              JOIN LATERAL (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                  ON h.Company = d.Company));
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
            SELECT ROW(-1, h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
                   coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
                   coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
                   d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject,
                   d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                   d.RNSaleGroupCustomer, coalesce(h.SystemDocument, 0))::Acc.Typ_BalanceLine
              FROM Balance_Old d
              JOIN LATERAL (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                  ON h.Company = d.Company));
    ELSE
        -- Lines whose amounts and keys did not change move nothing.
        PERFORM Acc.SP_Acc_AppendBalanceDeltas(ARRAY(
            SELECT ROW(d.Sign, h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
                   coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
                   coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, d.Debtor, d.Creditor, d.VDebtor,
                   d.VCreditor, d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter, d.RNProject,
                   d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                   d.RNSaleGroupCustomer, coalesce(h.SystemDocument, 0))::Acc.Typ_BalanceLine
              FROM (SELECT 1 AS Sign, n.Company, n.RefRecNo, n.RNMoein, n.DRNArm, n.Debtor, n.Creditor, n.VDebtor, n.VCreditor, n.RNOther, n.RNPersona, n.RNCompany,
                       n.RNCostcenter, n.RNProject, n.RNCredibility, n.RNAccountBank, n.RNCellar, n.RNAsset, n.RNCash,
                       n.RNSaleGroupObject, n.RNSaleGroupCustomer
                      FROM Balance_New n
                    EXCEPT ALL
                    SELECT 1, o.Company, o.RefRecNo, o.RNMoein, o.DRNArm, o.Debtor, o.Creditor, o.VDebtor, o.VCreditor, o.RNOther, o.RNPersona, o.RNCompany,
                       o.RNCostcenter, o.RNProject, o.RNCredibility, o.RNAccountBank, o.RNCellar, o.RNAsset, o.RNCash,
                       o.RNSaleGroupObject, o.RNSaleGroupCustomer
                      FROM Balance_Old o
                    UNION ALL
                    (SELECT -1, o.Company, o.RefRecNo, o.RNMoein, o.DRNArm, o.Debtor, o.Creditor, o.VDebtor, o.VCreditor, o.RNOther, o.RNPersona, o.RNCompany,
                       o.RNCostcenter, o.RNProject, o.RNCredibility, o.RNAccountBank, o.RNCellar, o.RNAsset, o.RNCash,
                       o.RNSaleGroupObject, o.RNSaleGroupCustomer
                       FROM Balance_Old o
                     EXCEPT ALL
                     SELECT -1, n.Company, n.RefRecNo, n.RNMoein, n.DRNArm, n.Debtor, n.Creditor, n.VDebtor, n.VCreditor, n.RNOther, n.RNPersona, n.RNCompany,
                       n.RNCostcenter, n.RNProject, n.RNCredibility, n.RNAccountBank, n.RNCellar, n.RNAsset, n.RNCash,
                       n.RNSaleGroupObject, n.RNSaleGroupCustomer
                       FROM Balance_New n)) d
              JOIN LATERAL (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                  ON h.Company = d.Company));
    END IF;
    RETURN NULL;
END $$;

-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes them.
DROP TRIGGER IF EXISTS Trg_Acc_HeadKeptBalances ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Update ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Delete ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Truncate ON Tbl_Acc_DetailDocumentAccounting;
CREATE TRIGGER Trg_Acc_HeadKeptBalances
    AFTER UPDATE ON Tbl_Acc_HeadDocumentAccounting REFERENCING OLD TABLE AS Balance_Old NEW TABLE AS Balance_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_KeptBalances();
CREATE TRIGGER Trg_Acc_DetailKeptBalances_Insert AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Balance_New FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_KeptBalances();
CREATE TRIGGER Trg_Acc_DetailKeptBalances_Update
    AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting REFERENCING OLD TABLE AS Balance_Old NEW TABLE AS Balance_New
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_KeptBalances();
CREATE TRIGGER Trg_Acc_DetailKeptBalances_Delete AFTER DELETE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Balance_Old FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_KeptBalances();
CREATE TRIGGER Trg_Acc_DetailKeptBalances_Truncate AFTER TRUNCATE ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH STATEMENT EXECUTE FUNCTION Acc.Trg_Acc_KeptBalances();

-- Balances of the lines written before the triggers (or while an older text of them was in place).
SELECT Acc.SP_Acc_RecomputeBalances(NULL);

COMMENT ON FUNCTION Acc.Trg_Acc_KeptBalances IS
    'Appends the differences a statement on the voucher headers or lines makes to the kept balances (Acc.Tbl_MonthBalanceDelta).';
COMMENT ON TRIGGER Trg_Acc_HeadKeptBalances ON Tbl_Acc_HeadDocumentAccounting IS
    'Moves the kept balances of vouchers whose year, date, branch, species or state changed (Acc.Trg_Acc_KeptBalances).';
COMMENT ON TRIGGER Trg_Acc_DetailKeptBalances_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'Adds new voucher lines to the kept balances (Acc.Trg_Acc_KeptBalances).';
COMMENT ON TRIGGER Trg_Acc_DetailKeptBalances_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'Moves the kept balances of changed voucher lines (Acc.Trg_Acc_KeptBalances).';
COMMENT ON TRIGGER Trg_Acc_DetailKeptBalances_Delete ON Tbl_Acc_DetailDocumentAccounting IS
    'Takes deleted voucher lines out of the kept balances (Acc.Trg_Acc_KeptBalances).';
COMMENT ON TRIGGER Trg_Acc_DetailKeptBalances_Truncate ON Tbl_Acc_DetailDocumentAccounting IS
    'Empties the kept balances with the lines (Acc.Trg_Acc_KeptBalances).';
