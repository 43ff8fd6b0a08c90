-- Tables users never write themselves but through the functions of their action name that action's right,
-- so the rights trigger holds them for every writer, not the grants alone: a function whose action needs
-- another right switches the table's rule for its own write (Main.SP_SwitchRule 'TableRights...').
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_SupplementSteps', 706, 706, 706, 'Company');
-- Confirming makes the instalments, settling and extending change them; deleting the request takes them.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Loan_PaymentInsurance', 14063, 14064, 14062);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_TempAccounting', 734, 734, 734, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_TempAccountingSimultaneous', 734, 734, 734, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_PostedDocuments', 734, 734, 734, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_TempBankFiles', 773, 773, 773, 'Company');
