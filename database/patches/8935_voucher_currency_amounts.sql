-- The currency amounts of voucher lines keep the five decimals the lines grid reckons them to (a debit of
-- 1,000,000 at a rate of 3 is 333333.33333 of the currency), in the user's staged lines, the saved lines
-- and the kept balances summed from them. The views over them are made again by their files afterwards.
ALTER TABLE Tbl_Acc_AccountingDocumentIssueTemp
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
ALTER TABLE Tbl_Acc_DetailDocumentAccounting
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
ALTER TABLE Acc.Tbl_MonthBalance
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
ALTER TABLE Acc.Tbl_MonthBalanceDelta
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
ALTER TABLE Acc.Tbl_MonthDetailBalance
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
ALTER TABLE Acc.Tbl_MonthDetailBalanceDelta
    ALTER COLUMN VDebtor TYPE numeric(19,5), ALTER COLUMN VCreditor TYPE numeric(19,5);
