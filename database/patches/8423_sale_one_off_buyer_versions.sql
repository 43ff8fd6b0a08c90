-- The one-off buyer of a sale document has a record version of its own, named by its document (the
-- document's version stays the document's: the buyer is stored after the document's save), so that
-- another user's store between the buyer window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.otheraddress', 'Sal.Tbl_OtherAddress', ARRAY['RefRecNo'], 'Company', false);
