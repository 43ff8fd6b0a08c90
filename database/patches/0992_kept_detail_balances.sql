-- The ledger's balances below the Moein, kept as those of the Moeins are (0900): per detail account, that is
-- the kind of a line's detail reference (1 other, 2 persona, 3 company, 4 cost centre, 5 project,
-- 6 credibility, 7 bank account, 9 warehouse, 10 asset, 11 cash, 12 goods sales group, 13 customer sales
-- group) and its key, and per company, fiscal year, month, Moein, branch, species and state. A line with
-- several references counts under each.
CREATE TABLE Acc.Tbl_MonthDetailBalance (
    Company integer NOT NULL,
    DetailKind smallint NOT NULL,
    RNDetail integer NOT NULL,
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
    PRIMARY KEY (Company, DetailKind, RNDetail, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies,
                 DocumentStateNo)
);
CREATE TABLE Acc.Tbl_MonthDetailBalanceDelta (LIKE Acc.Tbl_MonthDetailBalance);
CREATE INDEX Tbl_MonthDetailBalanceDelta_Company ON Acc.Tbl_MonthDetailBalanceDelta (Company);
REVOKE ALL ON Acc.Tbl_MonthDetailBalance, Acc.Tbl_MonthDetailBalanceDelta FROM PUBLIC;
GRANT SELECT ON Acc.Tbl_MonthDetailBalance, Acc.Tbl_MonthDetailBalanceDelta TO tarvanel_user;
-- Users read their company's rows only; no user role writes either table, so no right trigger is needed.
CREATE POLICY Company_Read ON Acc.Tbl_MonthDetailBalance FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
CREATE POLICY Company_Read ON Acc.Tbl_MonthDetailBalanceDelta FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
ALTER TABLE Acc.Tbl_MonthDetailBalance ENABLE ROW LEVEL SECURITY;
ALTER TABLE Acc.Tbl_MonthDetailBalanceDelta ENABLE ROW LEVEL SECURITY;
COMMENT ON TABLE Acc.Tbl_MonthDetailBalance IS
    'The ledger''s balances per detail account (kind and key), company, fiscal year, month, Moein, branch, species and state, as folded from Acc.Tbl_MonthDetailBalanceDelta. Written by no user role.';
COMMENT ON TABLE Acc.Tbl_MonthDetailBalanceDelta IS
    'Differences of the kept detail balances appended by each statement on the voucher headers and lines, not folded yet. Written by no user role.';

-- A line's share of the kept balances, signed (+1 brought, -1 taken), as the balances' trigger hands the
-- lines a statement moved to the one routine that appends them (Acc.SP_Acc_AppendBalanceDeltas).
CREATE TYPE Acc.Typ_BalanceLine AS (
    Sign integer, Company integer, FiscalYear varchar, Month varchar, RNMoein integer, RNArm integer,
    CodeDocumentSpecies integer, DocumentStateNo smallint, Debtor numeric, Creditor numeric, VDebtor numeric,
    VCreditor numeric, RNOther integer, RNPersona integer, RNCompany integer, RNCostcenter integer,
    RNProject integer, RNCredibility integer, RNAccountBank integer, RNCellar integer, RNAsset integer,
    RNCash integer, RNSaleGroupObject integer, RNSaleGroupCustomer integer);
