-- A tax office's summary of a month, so that another user's save between the summary window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('fee.taxsummary', 'dbo.Tbl_Fee_ShortReportTaxFee', ARRAY['Year', 'Month', 'CodeArm'],
                              'Company', false);
