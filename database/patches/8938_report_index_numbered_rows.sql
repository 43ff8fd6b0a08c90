-- Warehouse rows on a daily report by its number: only rows that carry one. A look-up by a report row's key
-- (the documents check, the base takes, the order receipts) implied the index's condition, and once the
-- rows' statistics read the kind's partial indexes empty every index that could answer it cost one row and
-- one page: the planner took this one, the lowest, and read it whole for each key (the documents check over
-- a company's first 40 reports after a clearing, 6.2 ms a call against 0.64). A look-up by number implies
-- the number is there; one by key does not, and finds its rows by the report-row index.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_Report;
CREATE INDEX Tbl_Clr_DetailDocument_Report ON Tbl_Clr_DetailDocument (AdvertNo, DFiscalYear, Company)
    WHERE IndexAdvert = 4002 AND AdvertNo IS NOT NULL;
