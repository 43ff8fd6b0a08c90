-- The warehouse document rows' service index holds the service rows only. Over every row it was, for a
-- lookup by company and row key, as cheap as the row's key while the rows' statistics were those of a
-- nearly empty table (a new company's first documents): the triggers' lookups of a row by its key took it and
-- read every row of the company for each row, and a new company's first purchase invoices spent some
-- 0.5 ms a row in their actual-price check alone. A lookup by service names one, which only the service rows
-- hold.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_Service;
CREATE INDEX Tbl_Clr_DetailDocument_Service ON Tbl_Clr_DetailDocument (Company, RNService)
    WHERE RNService IS NOT NULL;

-- A row by its key first, for the lookups that must stay one probe whatever the statistics say: those
-- reach it with the key alone (the company checked on what the key finds), as the headers' own key index
-- serves theirs.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Key ON Tbl_Clr_DetailDocument (DRecNo, Company);

-- Rows by the base row they name hold every row that names one. Over the positive keys only, the index
-- served no lookup by a key the statement does not know (a trigger's or a function's: the base takes'
-- count, Clr.Fun_BaseTakes), which took an index that begins with the company and read every row of the
-- company for each base row: a resave of a 500-row receipt right after many rows had gone took 13 to 26 s.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_Base;
CREATE INDEX Tbl_Clr_DetailDocument_Base ON Tbl_Clr_DetailDocument (Company, RecNoAdvert)
    WHERE RecNoAdvert IS NOT NULL;
