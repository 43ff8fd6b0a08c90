-- Warehouse documents: the header's short description, and references by foreign key from the rows to the
-- physical places and barcodes they name (the header's warehouse is held by Clr.Trg_Clr_HeadDocument_Cellar,
-- since a goods request names a person there), so that a place or barcode deleted while another session
-- saves a document naming it waits for that save and is then refused (a use check alone cannot see rows not
-- yet committed). "No place" and "no barcode" are stored as empty, never 0.

ALTER TABLE Tbl_Clr_HeadDocument ADD COLUMN IF NOT EXISTS Des varchar(200);

UPDATE Tbl_Clr_HeadDocument SET RNCellar = NULL WHERE RNCellar = 0;
UPDATE Tbl_Clr_DetailDocument SET RNPhysical = NULL WHERE RNPhysical = 0;
UPDATE Tbl_Clr_DetailDocument SET RNBarCode = NULL WHERE RNBarCode = 0;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_clr_detaildocument_place') THEN
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_Place
            FOREIGN KEY (Company, RNPhysical) REFERENCES Tbl_Clr_PhysicalPlace (Company, RecNo);
        ALTER TABLE Tbl_Clr_DetailDocument ADD CONSTRAINT Tbl_Clr_DetailDocument_BarCode
            FOREIGN KEY (Company, RNBarCode) REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo);
    END IF;
END $$;
-- The deletes of a place or a barcode find their rows through these.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Place ON Tbl_Clr_DetailDocument (Company, RNPhysical)
    WHERE RNPhysical IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_BarCode ON Tbl_Clr_DetailDocument (Company, RNBarCode)
    WHERE RNBarCode IS NOT NULL;

-- What the save's checks read of the priced stock card, which inventory costing writes: the warehouse,
-- item and dates of each entry.
ALTER TABLE Tbl_Clr_CardexObject
    ADD COLUMN IF NOT EXISTS RNCellar integer,
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS Date varchar(10),
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10);
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Priced ON Tbl_Clr_CardexObject (Company, RNCellar, RNObject, Date)
    WHERE IsPrice = 1;
