-- Goods request numbers per requester, and a row's barcode held to its item.
-- A row's barcode is one of its item's barcodes, held by the database for every writer of warehouse
-- document rows and purchase lines (beside the barcode's own reference); rows stored before are not
-- checked again.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_objectbarcode_item') THEN
        ALTER TABLE Tbl_Clr_ObjectBarCode ADD CONSTRAINT Tbl_Clr_ObjectBarCode_Item UNIQUE (Company, RecNo, RNObject);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_BarCodeItem
            FOREIGN KEY (Company, RNBarCode, RNObject) REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject)
            NOT VALID;
        ALTER TABLE Clr.Tbl_DetailOrderBuy ADD CONSTRAINT Tbl_DetailOrderBuy_BarCodeItem
            FOREIGN KEY (Company, RNBarCode, RNObject) REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject)
            NOT VALID;
    END IF;
END $$;

-- Request numbers run per requester when the numbering says so: the warehouse documents' number index
-- (per requester, in RNCellar) holds them; across requesters they are held by the request's save under the
-- numbering lock, the only writer of requests.
DROP INDEX IF EXISTS Tbl_Clr_HeadDocument_RqstNumber;
