-- A person's work record of a month with its items, so that another user's save, a time-card import or a
-- server run between the work record window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.monthinfo', 'dbo.Tbl_Fee_MonthInfo', ARRAY['PersonelCode', 'Year', 'Month'],
                              'Company', false);
SELECT Main.SP_VersionRecords('fee.monthinfo', 'dbo.Tbl_Fee_MonthInfoItems', ARRAY['PersonelCode', 'Year', 'Month']);
