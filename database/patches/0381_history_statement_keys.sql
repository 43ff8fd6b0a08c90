-- The row history names a statement's inserted rows by their keys (row_keys) in one record and copies no
-- value of them: the live row holds it. A changed row keeps its before-image of the changed columns, a
-- deleted row the whole row. Records written before, without keys, stay as they are and are read as they
-- were: the row after an insert or change, before a delete.
ALTER TABLE Tbl_Main_HistoryLog ADD COLUMN IF NOT EXISTS row_keys jsonb;
COMMENT ON COLUMN Tbl_Main_HistoryLog.row_keys IS
    'The primary keys of the rows a record names, as jsonb objects: every row an insert statement wrote, the row of a change (with its key before the change second when the change moved it), the row of a delete. Null in records written before, which hold the whole row.';
