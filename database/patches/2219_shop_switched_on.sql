-- A new installation's company uses the shop it ships: the first administrator's company row takes the
-- default, so the shop menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowStoreSal SET DEFAULT 1;
