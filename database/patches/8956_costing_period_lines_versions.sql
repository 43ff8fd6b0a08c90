-- The record versions of a period's accounts' cost behaviour (costing's and the budget's stations alike) and
-- of its overhead forecast, kept on the period's record, so that another user's save between a line window's
-- read and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.behaviour', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.behaviour', 'dbo.Tbl_Cos_CostFactorsBehavior', ARRAY['RNPeriod']);
SELECT Main.SP_VersionRecords('cos.overheadforecast', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('cos.overheadforecast', 'dbo.Tbl_Cos_EstimateCostOverhead', ARRAY['RNPeriod']);
