-- An item of a personnel form, so that another user's save of the item or of its formula between the
-- window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.formitem', 'Main.Tbl_FormItems', ARRAY['ID'], 'Company', false);
