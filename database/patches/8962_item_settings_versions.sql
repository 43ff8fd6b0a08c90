-- The record version of a salary item's settings for an employment type and insurance (its dated rows), so
-- that another user's save between the formula window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.itemsettings', 'dbo.Tbl_Fee_BehoofDetail',
                              ARRAY['BehoofCode', 'EmployeeCode', 'CodeInsurance'], 'Company', false);
