-- The ledger's rules held for every writer.

-- The vouchers whose balance is still to be checked in this transaction: statement triggers of the voucher
-- tables add the vouchers a statement touched, and the deferred check takes each voucher's rows away as it
-- sums it, so a voucher is summed once per batch of checks and again after any later write. Only the
-- installation role's trigger functions write it.
CREATE UNLOGGED TABLE IF NOT EXISTS Acc.Tbl_VoucherBalanceDue (Company integer NOT NULL, RecNo integer NOT NULL);
CREATE INDEX IF NOT EXISTS Tbl_VoucherBalanceDue_Voucher ON Acc.Tbl_VoucherBalanceDue (Company, RecNo);
REVOKE ALL ON Acc.Tbl_VoucherBalanceDue FROM PUBLIC;
COMMENT ON TABLE Acc.Tbl_VoucherBalanceDue IS
    'Vouchers a statement of this transaction touched whose balance the deferred check has not summed yet (dbo.Trg_Acc_VoucherBalance). Written by no user role.';

-- The staged lines are each user's own: a user reads and writes only the user's rows.
CREATE INDEX IF NOT EXISTS Tbl_Acc_AccountingDocumentIssueTemp_Line
    ON Tbl_Acc_AccountingDocumentIssueTemp (Company, UserID, DRecNo);
DROP POLICY IF EXISTS Own_User ON Tbl_Acc_AccountingDocumentIssueTemp;
CREATE POLICY Own_User ON Tbl_Acc_AccountingDocumentIssueTemp AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (UserID = (SELECT Main.Fun_SessionUser())) WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()));

-- A line is a debit or a credit, never negative (a line of neither is the save's zero-line rule).
ALTER TABLE Tbl_Acc_DetailDocumentAccounting
    ADD CONSTRAINT Tbl_Acc_DetailDocumentAccounting_OneSide
        CHECK (Debtor >= 0 AND Creditor >= 0 AND VDebtor >= 0 AND VCreditor >= 0
               AND NOT (Debtor > 0 AND Creditor > 0) AND NOT (VDebtor > 0 AND VCreditor > 0)) NOT VALID;

-- Daily numbers are unique per company, year and date. Earlier saves could give two vouchers of a date the
-- same number: the later ones take the next free numbers of their date.
DO $$
BEGIN
    -- The integrity trigger of this level lets renumbering rewrite checked and final vouchers.
    PERFORM set_config('tarvanel.renumbering', 'on', true);
    INSERT INTO Main.Tbl_RuleSwitch (Pid, Txid, Rule) VALUES (pg_backend_pid(), txid_current(), 'renumbering')
    ON CONFLICT DO NOTHING;
    UPDATE Tbl_Acc_HeadDocumentAccounting h SET DaysNo = x.DaysNo
      FROM (SELECT d.Company, d.RecNo,
                   m.Last + row_number() OVER (PARTITION BY d.Company, d.FiscalYear, d.DocumentDate
                                               ORDER BY d.DaysNo, d.RecNo) AS DaysNo
              FROM (SELECT h.Company, h.RecNo, h.FiscalYear, h.DocumentDate, h.DaysNo,
                           row_number() OVER (PARTITION BY h.Company, h.FiscalYear, h.DocumentDate, h.DaysNo
                                              ORDER BY h.RecNo) AS Nth
                      FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.DaysNo IS NOT NULL) d
              JOIN (SELECT h.Company, h.FiscalYear, h.DocumentDate, max(h.DaysNo) AS Last
                      FROM Tbl_Acc_HeadDocumentAccounting h GROUP BY 1, 2, 3) m
                ON m.Company = d.Company AND m.FiscalYear = d.FiscalYear
               AND m.DocumentDate IS NOT DISTINCT FROM d.DocumentDate
             WHERE d.Nth > 1) x
     WHERE h.Company = x.Company AND h.RecNo = x.RecNo;
    DELETE FROM Main.Tbl_RuleSwitch WHERE Pid = pg_backend_pid();
    PERFORM set_config('tarvanel.renumbering', '', true);
END $$;
-- Renumbering rewrites a year's daily numbers in one statement: checked at its end.
ALTER TABLE Tbl_Acc_HeadDocumentAccounting
    ADD CONSTRAINT Tbl_Acc_HeadDocumentAccounting_DaysNo UNIQUE (Company, FiscalYear, DocumentDate, DaysNo)
        DEFERRABLE INITIALLY IMMEDIATE;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting
                    WHERE NOT (Debtor >= 0 AND Creditor >= 0 AND VDebtor >= 0 AND VCreditor >= 0
                               AND NOT (Debtor > 0 AND Creditor > 0) AND NOT (VDebtor > 0 AND VCreditor > 0))) THEN
        ALTER TABLE Tbl_Acc_DetailDocumentAccounting VALIDATE CONSTRAINT Tbl_Acc_DetailDocumentAccounting_OneSide;
    END IF;
END $$;

-- Every write of a voucher or its lines asks whether its year is closed: the closing and opening vouchers
-- of a year are found by this index.
CREATE INDEX IF NOT EXISTS Tbl_Acc_HeadDocumentAccounting_YearEnd
    ON Tbl_Acc_HeadDocumentAccounting (Company, FiscalYear, RNArm) WHERE SystemDocument IN (2, 3);
