-- A payment outside the work record with its persons' rows, so that another user's save between the payments
-- window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.extendedpay', 'dbo.Tbl_Fee_HeaderExtendedPay', ARRAY['OrderCode'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('fee.extendedpay', 'dbo.Tbl_Fee_DetailExtendedPay', ARRAY['OrderCode']);
