-- Summary vouchers are issued and deleted by users: the issue through dbo.SP_Acc_IssueDocumentTotal, the
-- delete from the list. Two summaries never share a voucher number (objects/accounting/dbo.Trg_Acc_DocumentTotalOverlap.sql).
SELECT Main.SP_AddRights('[[495, 494, "ايجاد", 5], [496, 494, "حذف", 4]]');
GRANT INSERT, DELETE ON Tbl_Acc_DocumentTotal TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DocumentTotal', 495, NULL, 496);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DocumentTotal_Range ON Tbl_Acc_DocumentTotal (Company, FiscalYear, StartNo);
