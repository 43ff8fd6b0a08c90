-- The scanned barcode list corrects (barcode, amount) and deletes the scanners' records of the session's
-- company under the count's right (1293). A record is marked as taken only by the count's save
-- (Clr.SP_SaveCountEntries); once taken it stays as it was counted (Clr.Trg_Clr_PBarcodeTaken).
GRANT UPDATE (BarCode, Amount), DELETE ON Tbl_Clr_PBarcode TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_PBarcode', 1293, 1293, 1293, 'Company', true);

COMMENT ON TABLE Tbl_Clr_PBarcode IS
    'The barcode scanners'' records, one a scan. Written only by the scanners'' collection, as the installation''s role: a record of its company with a key ID of its own (unique in the company), the barcode read, the amount counted and the time of the scan (DateT); InsertDate and Flag (0, not taken) come by default. Users correct the barcode and amount of, or delete, the records not yet taken (right 1293); the count''s save (Clr.SP_SaveCountEntries) alone sets Flag to 1.';
