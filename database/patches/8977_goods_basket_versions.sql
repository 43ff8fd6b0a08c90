-- A goods basket with its rows, so that another user's change between a basket window's read and its next
-- row or delete refuses that step.
SELECT Main.SP_VersionRecords('sal.basket', 'Sal.Tbl_StoreSal_Basket', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.basket', 'Sal.Tbl_StoreSal_Basket_List', ARRAY['RefRecNo']);
