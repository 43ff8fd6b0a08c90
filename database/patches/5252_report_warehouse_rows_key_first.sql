-- The warehouse rows that stand on a daily report by the report's number and by its rows' keys, those first.
-- Both indexes began with the company and held the report-based rows only: while the warehouse rows'
-- statistics are those of a nearly empty table (a new company's first reports) the planner took the smaller
-- of them for a lookup by a row key and read every report-based row of the company instead, some 3 ms a
-- look-up, five times a report (dbo.Fun_Por_ReportHasDocuments). With the key first no lookup by company
-- alone can take them.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_Report;
CREATE INDEX Tbl_Clr_DetailDocument_Report ON Tbl_Clr_DetailDocument (AdvertNo, DFiscalYear, Company)
    WHERE IndexAdvert = 4002;
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_ReportRow;
CREATE INDEX Tbl_Clr_DetailDocument_ReportRow ON Tbl_Clr_DetailDocument (RecNoAdvert, Company)
    WHERE IndexAdvert = 4002;
