-- The scanned barcode list corrects (barcode, amount) and deletes the scanners' records of the session's
-- company under the count's right (1293). A record is marked as taken only by the count's save
-- (Clr.SP_SaveCountEntries); once taken it stays as it was counted (Clr.Trg_Clr_PBarcodeTaken).
GRANT UPDATE (BarCode, Amount), DELETE ON Tbl_Clr_PBarcode TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_PBarcode', 1293, 1293, 1293, 'Company', true);
