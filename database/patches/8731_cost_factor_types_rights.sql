-- The cost-factor types («تعریف عوامل هزینه», opened from «تعيين نوع رفتار عوامل هزينه») were guarded by the
-- activities' add (426), the bank window's edit (433) and the detail accounts' delete (413): a cost
-- accountant could add a type but not give it its counter accounts. They are the accounts' behaviour
-- window's, right 512, held by accounting and through its twin by the cost tree.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineTypeMoein', 512, 512, 512, 'Company', true);
