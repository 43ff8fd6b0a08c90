-- A hand price's record version (a warehouse document row's estimated, actual or corrective price row), so
-- that another user's save, a spread or a pricing run between the pricing window's read and its save
-- refuses that save.
SELECT Main.SP_VersionRecords('clr.price', 'dbo.Tbl_Clr_DetailPrice', ARRAY['RecNo'], 'Company', false);
