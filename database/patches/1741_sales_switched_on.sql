-- A new installation's company uses the sales module it ships: the first administrator's company row takes
-- the default, so the sales menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowSale SET DEFAULT 1;
