-- A new installation's company uses accounting: the first administrator's company row takes the default.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowAccounting SET DEFAULT 1;
