-- A new installation's company uses the warehouse, which this build ships: the first administrator's company
-- row takes the default, so that the warehouse menu opens without a switch no window sets.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowCellar SET DEFAULT 1;
