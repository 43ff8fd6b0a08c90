-- A period's driver values' record version, kept on the period's record, so that another user's save between
-- the driver values window's read of its lines and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.drivervalues', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.drivervalues', 'dbo.Tbl_Cos_ValuePortion', ARRAY['RNPeriod']);
