-- A budget posting row's record version: the row with the goods, services and groups it covers, so that
-- another user's change between the items window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('bud.postingrow', 'dbo.Tbl_Bud_BudgetMoeinAccount', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('bud.postingrow', 'dbo.Tbl_Bud_CellarKindMoein', ARRAY['RefRecNo']);
