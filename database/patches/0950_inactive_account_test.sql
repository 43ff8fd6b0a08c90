-- A voucher's take-back finds its first line with an inactive account in one statement
-- (Acc.Fun_InactiveAccountTest); the one-account look-up it asked for every line goes.
DROP FUNCTION IF EXISTS Acc.Fun_InactiveAccount(text, integer, integer);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/accounting/Acc.Fun_InactiveAccount.sql';
