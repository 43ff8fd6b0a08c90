-- The Moeins' kept balances keep the voucher's system mark too (1 the close-account voucher, 2 closing,
-- 3 opening, 0 and the others as saved), which the comparative report tells vouchers apart by. The balances'
-- triggers of the version before cannot write the new rows: they go, and their object file puts them back
-- after the patches with balances made again from the lines.
DROP TRIGGER IF EXISTS Trg_Acc_HeadKeptBalances ON Tbl_Acc_HeadDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Update ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Delete ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailKeptBalances_Truncate ON Tbl_Acc_DetailDocumentAccounting;
ALTER TABLE Acc.Tbl_MonthBalance ADD COLUMN SystemDocument smallint NOT NULL DEFAULT 0;
ALTER TABLE Acc.Tbl_MonthBalanceDelta ADD COLUMN SystemDocument smallint NOT NULL DEFAULT 0;
ALTER TABLE Acc.Tbl_MonthBalance DROP CONSTRAINT Tbl_MonthBalance_pkey;
ALTER TABLE Acc.Tbl_MonthBalance
    ADD PRIMARY KEY (Company, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies, DocumentStateNo,
                     SystemDocument);
ALTER TYPE Acc.Typ_BalanceLine ADD ATTRIBUTE SystemDocument smallint;
COMMENT ON COLUMN Acc.Tbl_MonthBalance.SystemDocument IS 'The vouchers'' system mark (0 for none).';
