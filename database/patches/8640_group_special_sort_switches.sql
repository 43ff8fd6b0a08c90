-- A per-row special's sort switches hang together for every writer: an ascending sort is a sort, and a
-- special that is not sorted has no sort rank. Rows written before are brought into line first.
UPDATE Clr.Tbl_DefineGroupObjectSpec SET ValueSorting = 1 WHERE ParameterSort = 1 AND ValueSorting = 0;
UPDATE Clr.Tbl_DefineGroupObjectSpec SET PrioritySort = 0 WHERE ValueSorting = 0 AND PrioritySort <> 0;

ALTER TABLE Clr.Tbl_DefineGroupObjectSpec
    DROP CONSTRAINT IF EXISTS Tbl_DefineGroupObjectSpec_Sort,
    ADD CONSTRAINT Tbl_DefineGroupObjectSpec_Sort
        CHECK ((ParameterSort = 0 OR ValueSorting = 1) AND (ValueSorting = 1 OR coalesce(PrioritySort, 0) = 0));
