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
