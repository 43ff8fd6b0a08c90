-- A new installation's company uses the treasury it ships: the first administrator's company row takes the
-- default, so the treasury menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowExchange SET DEFAULT 1;
