-- A sale form shows its rates and amounts until its structure hides them, whoever writes the form: the
-- column's default says so, not only the form window's save.
ALTER TABLE Sal.Tbl_DefineForm ALTER COLUMN Amount SET DEFAULT 1;
