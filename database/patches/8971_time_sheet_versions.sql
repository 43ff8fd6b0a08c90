-- A person's time sheet of a month and cost kind (its items' rows; their shares are written with them by
-- the sheet's one save), so that another user's save between the time-sheet window's read and its save
-- refuses that save.
SELECT Main.SP_VersionRecords('fee.costproject', 'dbo.Tbl_Fee_HeadCostProject',
                              ARRAY['PersonelCode', 'Year', 'Month', 'IndexKind'], 'Company', false);
