-- The turnover of budget-linked accounts shows each line's budget mark (1 counted, 0 left out).
ALTER TABLE Tbl_Acc_TempAccountCircuit ADD COLUMN IF NOT EXISTS BudgetReporting smallint;
-- Changing the budget marks of voucher lines from the turnover of budget-linked accounts.
SELECT Main.SP_AddRights('[[514, 513, "اعمال تغییرات آرتیکل های بودجه", 4]]');
