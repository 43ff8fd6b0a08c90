-- A carriage row's record version, so that another user's save between the carriage window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('clr.infocarry', 'dbo.Tbl_Clr_InfoCarry', ARRAY['DRecNo'], 'Company', false);
