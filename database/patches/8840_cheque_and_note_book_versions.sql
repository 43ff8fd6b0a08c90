-- A cheque book's and a note book's record versions, their leaves with them, so that another user's save
-- (or an issued leaf) between the book window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('exr.chequebook', 'dbo.Tbl_Exr_DefineCheque', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('exr.chequebook', 'dbo.Tbl_Exr_DetailCheque', ARRAY['RefRecNo']);
SELECT Main.SP_VersionRecords('exr.notebook', 'dbo.Tbl_Exr_DefineDraft', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('exr.notebook', 'dbo.Tbl_Exr_DetailDraft', ARRAY['RefRecNo']);
