-- The detailed payroll report's item lists of an employment type, so that another user's save between the
-- report window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.reportitems', 'dbo.Tbl_Fee_PriorityReportFee', ARRAY['EmployeeCode'], 'Company',
                              false);
