-- A person's loan request with its instalments, and a complementary insurance enrolment with its premiums,
-- so that another user's save or the work record's taking a month between the request window's read and
-- its save refuses that save.
SELECT Main.SP_VersionRecords('fee.loanrequest', 'dbo.Tbl_Fee_RequestLoan', ARRAY['PersonelCode', 'RequestNO'],
                              'Company', false);
SELECT Main.SP_VersionRecords('fee.loanrequest', 'dbo.Tbl_Fee_Debit', ARRAY['PersonelCode', 'RequestNO']);
SELECT Main.SP_VersionRecords('fee.premium', 'dbo.Tbl_Fee_RequestComIns', ARRAY['PersonelCode', 'RequestNO'],
                              'Company', false);
SELECT Main.SP_VersionRecords('fee.premium', 'dbo.Tbl_Fee_PaymentComIns', ARRAY['PersonelCode', 'RequestNO']);
