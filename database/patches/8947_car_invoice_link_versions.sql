-- A car invoice's link to the reception it bills is part of its sale document's record: a change of it
-- moves the document's version (sal.document), so a save of the document or of its link read before it is
-- refused.
SELECT Main.SP_VersionRecords('sal.document', 'Car.Tbl_Invoice', ARRAY['RefDocument']);
