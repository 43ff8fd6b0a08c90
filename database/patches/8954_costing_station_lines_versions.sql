-- The record versions of the rows the costing line windows save as a whole: a period's standard raw
-- material rates (the period's record), a station's products and services and a station's activities (the
-- station's record, over all its periods), so that another user's save between a window's read of the
-- lines and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.standardfees', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.standardfees', 'dbo.Tbl_Cos_DeterminStandardFee', ARRAY['RNPeriod']);
SELECT Main.SP_VersionRecords('cos.stationproducts', 'dbo.Tbl_Acc_DefineCostCenter', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.stationproducts', 'dbo.Tbl_Cos_DefineObjectStation', ARRAY['RNStation']);
SELECT Main.SP_VersionRecords('cos.stationactivities', 'dbo.Tbl_Acc_DefineCostCenter', ARRAY['RecNo'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('cos.stationactivities', 'dbo.Tbl_Cos_ProjectStation', ARRAY['RNStation']);
