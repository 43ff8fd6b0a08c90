-- The barcode scanners' records: written by the scanners' data collection from outside, read by the count
-- entry, and marked as taken only by the count's save (Clr.SP_SaveCountEntries).
ALTER TABLE Tbl_Clr_PBarcode
    ADD COLUMN IF NOT EXISTS ID integer,
    ADD COLUMN IF NOT EXISTS BarCode varchar(100),
    ADD COLUMN IF NOT EXISTS Amount numeric(19,4),
    ADD COLUMN IF NOT EXISTS DateT timestamp(3),
    ADD COLUMN IF NOT EXISTS InsertDate timestamp(3) DEFAULT localtimestamp,
    ADD COLUMN IF NOT EXISTS Flag smallint NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_PBarcode_ID ON Tbl_Clr_PBarcode (Company, ID);
GRANT SELECT ON Tbl_Clr_PBarcode TO tarvanel_user;
