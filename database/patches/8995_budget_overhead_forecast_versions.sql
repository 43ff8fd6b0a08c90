-- The record version of a period's budget overhead forecast, kept on the period's record, so that another
-- user's save between the forecast window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('bud.overheadforecast', 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('bud.overheadforecast', 'dbo.Tbl_Bud_EstimateCostOverhead', ARRAY['RNPeriod']);
