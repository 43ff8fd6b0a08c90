-- The order and weighing rows' barcodes by key, so that deleting a barcode (its use check and the foreign
-- keys' own check) probes their rows rather than reading them whole for every barcode.
CREATE INDEX IF NOT EXISTS Tbl_DetailOrderBuy_BarCode ON Clr.Tbl_DetailOrderBuy (Company, RNBarCode)
    WHERE RNBarCode IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_DetailWeight_BarCode ON Clr.Tbl_DetailWeight (Company, RNBarCode)
    WHERE RNBarCode IS NOT NULL;
