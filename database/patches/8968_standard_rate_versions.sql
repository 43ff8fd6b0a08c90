-- A standard rate row's record version, so that another user's save, an import or a confirmation between
-- the rates window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.standardrate', 'dbo.Tbl_Clr_StandardRate', ARRAY['RecNo'], 'Company', false);
