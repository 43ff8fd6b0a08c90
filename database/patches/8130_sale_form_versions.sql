-- A sale form's record version: the form's row with its structure and the inventory kinds it may use, so
-- that a change of its structure or another user's save between its window's read and its save refuses
-- that save.
SELECT Main.SP_VersionRecords('sal.form', 'Sal.Tbl_DefineForm', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.form', 'Sal.Tbl_DetailForm', ARRAY['RefRecNo']);
