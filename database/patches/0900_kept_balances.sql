-- The ledger's balances kept by the database: per company, fiscal year, month of the voucher date
-- ("yyyy/mm"), Moein, branch (the line's own, else the voucher's; 0 for none), voucher species (0 for none)
-- and state. No writer waits on another for a shared row: every statement on the voucher headers or lines
-- appends its differences to the deltas (Acc.Trg_Acc_KeptBalances), a fold adds them into the balances
-- later (Acc.SP_Acc_FoldBalances), and a read takes both (Acc.Fun_Acc_KeptBalances).
CREATE TABLE IF NOT EXISTS Acc.Tbl_MonthBalance (
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    Month varchar(7) NOT NULL,
    RNMoein integer NOT NULL,
    RNArm integer NOT NULL,
    CodeDocumentSpecies integer NOT NULL,
    DocumentStateNo smallint NOT NULL,
    Debtor numeric(19,4) NOT NULL,
    Creditor numeric(19,4) NOT NULL,
    VDebtor numeric(19,4) NOT NULL,
    VCreditor numeric(19,4) NOT NULL,
    Lines bigint NOT NULL,
    PRIMARY KEY (Company, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies, DocumentStateNo)
);
CREATE TABLE IF NOT EXISTS Acc.Tbl_MonthBalanceDelta (LIKE Acc.Tbl_MonthBalance);
CREATE INDEX IF NOT EXISTS Tbl_MonthBalanceDelta_Company ON Acc.Tbl_MonthBalanceDelta (Company);
REVOKE ALL ON Acc.Tbl_MonthBalance, Acc.Tbl_MonthBalanceDelta FROM PUBLIC;
GRANT SELECT ON Acc.Tbl_MonthBalance, Acc.Tbl_MonthBalanceDelta TO tarvanel_user;
-- Users read their company's rows only; no user role writes either table, so no right trigger is needed.
CREATE POLICY Company_Read ON Acc.Tbl_MonthBalance FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
CREATE POLICY Company_Read ON Acc.Tbl_MonthBalanceDelta FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
ALTER TABLE Acc.Tbl_MonthBalance ENABLE ROW LEVEL SECURITY;
ALTER TABLE Acc.Tbl_MonthBalanceDelta ENABLE ROW LEVEL SECURITY;
COMMENT ON TABLE Acc.Tbl_MonthBalance IS
    'The ledger''s balances by company, fiscal year, month, Moein, branch, species and state, as folded from Acc.Tbl_MonthBalanceDelta. Written by no user role.';
COMMENT ON TABLE Acc.Tbl_MonthBalanceDelta IS
    'Differences of the kept balances appended by each statement on the voucher headers and lines, not folded yet. Written by no user role.';

-- The lines of a period's cut months are found through their vouchers' dates, whatever the fiscal year.
CREATE INDEX IF NOT EXISTS Tbl_Acc_HeadDocumentAccounting_Day ON Tbl_Acc_HeadDocumentAccounting (Company, DocumentDate);
