-- A new installation's company uses the fixed-assets module it ships: the first administrator's company
-- row takes the default, so the fixed-assets menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowAsset SET DEFAULT 1;
