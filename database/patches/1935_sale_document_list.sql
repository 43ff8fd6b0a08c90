-- The sale document list on demand and its pickers (database/objects/sales/Sal.SP_ListDocuments.sql,
-- Sal.Fun_HeaderPicks.sql, Sal.Fun_ShowsSaleAmounts.sql).

-- The list reads one page of a form's documents of a year in a process in number order.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_List
    ON Sal.Tbl_HeadDocument (Company, RefForm, FiscalYear, RefProcess, DocumentNo, RecNo);

-- Seeing the amounts of sale documents in their lists, exports and prints.
SELECT Main.SP_AddRights('[[3341, 3180, "مشاهده مبالغ", null]]'::jsonb);
