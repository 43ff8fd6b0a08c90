-- A savings fund's share formula of an employment type and side, so that another user's save between the
-- formula window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.fundshare', 'dbo.Tbl_Fee_DetailDepository',
                              ARRAY['RefDepository', 'EmployeeCode', 'IndexStatus'], 'Company', false);
