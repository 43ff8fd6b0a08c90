-- The savings funds' records: a fund; a membership with its money rows (the opening one and each month's,
-- the payslip's among them, which decide what of it may still change); a hand-entered money row. Another
-- user's save or a payslip between a window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('fee.depository', 'dbo.Tbl_Fee_DefineDepository', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('fee.fundmember', 'dbo.Tbl_Fee_EnrolDepository', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('fee.fundmember', 'dbo.Tbl_Fee_PaymentDepository', ARRAY['RefEnrol']);
SELECT Main.SP_VersionRecords('fee.fundpayment', 'dbo.Tbl_Fee_PaymentDepository', ARRAY['RecNo'], 'Company', false);
