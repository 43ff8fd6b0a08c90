-- A time-card template (its field rows), so that another user's save between the template window's read
-- and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.timecard', 'dbo.Tbl_Fee_SetupTimeCard', ARRAY['IndexSoftware', 'TemplateNo'],
                              'Company', false);
