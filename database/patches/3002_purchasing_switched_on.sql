-- A new installation's company uses the purchasing module it ships: the first administrator's company row
-- takes the default, so the purchasing menu is there from the first log-in.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowBuy SET DEFAULT 1;
