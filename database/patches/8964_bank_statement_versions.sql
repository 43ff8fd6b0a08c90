-- A loan fund bank statement's record version: the statement with its rows, so that another user's save or
-- confirmation between the statement window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('loan.bankfile', 'dbo.Tbl_Loan_HeadFiles', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('loan.bankfile', 'dbo.Tbl_Loan_DetailFiles', ARRAY['Id_Head']);
