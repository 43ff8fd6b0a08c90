-- A period's overhead absorption rates' record version, kept on the period's record, so that another user's
-- save between the rates window's read of its lines and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.absorption', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.absorption', 'dbo.Tbl_Cos_OverheadAbsorptionRateOfStation', ARRAY['RNPeriod']);
