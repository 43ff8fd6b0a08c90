-- The voucher save holds its new voucher's lines to the rules itself, under the numbering lock, and its
-- header's insert passes dbo.Trg_Acc_HeadDocumentInserted for that statement alone: the per-voucher mark
-- the trigger took in its place has no reader left.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_TakeAdoptedLines(integer, integer);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/accounting/dbo.Fun_Acc_TakeAdoptedLines.sql';
