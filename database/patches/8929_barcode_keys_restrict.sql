-- The four keys that name barcodes refuse a barcode's deletion outright (ON DELETE RESTRICT): the same
-- refusal at the same moment as before (no deferred key here), without the second look-up a NO ACTION key
-- makes for every deleted barcode, whether its key is back in the table, which a deletion never brings.
-- Each key is made again beside the old one and the old dropped, in one transaction; one that held old rows
-- unchecked (NOT VALID) stays so.
ALTER TABLE Tbl_Clr_DetailDocument
    DROP CONSTRAINT Tbl_Clr_DetailDocument_BarCode,
    ADD CONSTRAINT Tbl_Clr_DetailDocument_BarCode FOREIGN KEY (Company, RNBarCode)
        REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo) ON DELETE RESTRICT NOT VALID,
    DROP CONSTRAINT Tbl_Clr_DetailDocument_BarCodeItem,
    ADD CONSTRAINT Tbl_Clr_DetailDocument_BarCodeItem FOREIGN KEY (Company, RNBarCode, RNObject)
        REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject) ON DELETE RESTRICT NOT VALID;
ALTER TABLE Tbl_Clr_DetailDocument VALIDATE CONSTRAINT Tbl_Clr_DetailDocument_BarCode;
ALTER TABLE Clr.Tbl_DetailOrderBuy
    DROP CONSTRAINT Tbl_DetailOrderBuy_BarCodeItem,
    ADD CONSTRAINT Tbl_DetailOrderBuy_BarCodeItem FOREIGN KEY (Company, RNBarCode, RNObject)
        REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject) ON DELETE RESTRICT NOT VALID;
ALTER TABLE Clr.Tbl_DetailWeight
    DROP CONSTRAINT Tbl_DetailWeight_BarCode,
    ADD CONSTRAINT Tbl_DetailWeight_BarCode FOREIGN KEY (Company, RNBarCode)
        REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo) ON DELETE RESTRICT NOT VALID;
ALTER TABLE Clr.Tbl_DetailWeight VALIDATE CONSTRAINT Tbl_DetailWeight_BarCode;
