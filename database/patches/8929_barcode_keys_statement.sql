-- The barcodes that document, order and weighing rows name are held by Clr.Trg_Clr_BarCodeKeys (the rows'
-- side, once a statement, locking what they name as the keys did) and the barcodes' use check, once a
-- statement: the four foreign keys, which checked every deleted barcode against each table one by one, go,
-- and so does the per-row probe that came before them to give the use check's refusal.
ALTER TABLE Tbl_Clr_DetailDocument DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_BarCode,
    DROP CONSTRAINT IF EXISTS Tbl_Clr_DetailDocument_BarCodeItem;
ALTER TABLE Clr.Tbl_DetailOrderBuy DROP CONSTRAINT IF EXISTS Tbl_DetailOrderBuy_BarCodeItem;
ALTER TABLE Clr.Tbl_DetailWeight DROP CONSTRAINT IF EXISTS Tbl_DetailWeight_BarCode;
DROP TRIGGER IF EXISTS Trg_Clr_ObjectBarCode_Rows ON Tbl_Clr_ObjectBarCode;
DROP FUNCTION IF EXISTS dbo.Trg_Clr_ObjectBarCode_Rows();
