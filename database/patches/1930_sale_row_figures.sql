-- The figures under the sale document's rows: the last purchase price of a row's item is shown to a user
-- holding this right only (and only from the warehouses whose prices the user may see).
SELECT Main.SP_AddRights('[[3194, 3180, "نمايش قيمت خريد", 4]]'::jsonb);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Reserve ON Sal.Tbl_DetailDocument (Company, RNObject, DIndexStatus)
    WHERE DIndexStatus < 3;
