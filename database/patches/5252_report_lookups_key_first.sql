-- Lookups of a daily report's warehouse documents by their keys first. The warehouse rows that stand on a
-- report by the report's number and by its rows' keys, those first.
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

-- A station's products by the station's key and the product. By the company and the station only, each
-- product row of a report's warehouse documents (dbo.SP_Por_SaveDocInCellar, its product type) read every
-- product of the station: 200 rows a row for a station of 200 products.
DROP INDEX IF EXISTS Tbl_Por_StationProducts_Station;
CREATE INDEX Tbl_Por_StationProducts_Station ON dbo.Tbl_Por_StationProducts (RefDRecNo, RNProduct, Company);
