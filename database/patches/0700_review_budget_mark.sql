-- The budget mark of a voucher line: the review of budget-linked accounts leaves out lines whose mark was
-- cleared; an empty mark counts as set.
ALTER TABLE Tbl_Acc_DetailDocumentAccounting ADD COLUMN IF NOT EXISTS BudgetReporting smallint;
