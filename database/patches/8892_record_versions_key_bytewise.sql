-- A record's key is compared byte by byte in the versions' key index: its values are keys, never sorted
-- for a reader, and the database's Persian collation is deterministic, so two keys are equal in it exactly
-- when their bytes are. Every version move's look-up and insert in the index costs a byte comparison
-- rather than a collation's (the readers' keys, in the database's collation, take the column's).
ALTER TABLE Main.Tbl_RecordVersion ALTER COLUMN RecordKey TYPE text[] COLLATE "C";
