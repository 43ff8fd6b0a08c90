-- A weighing ticket row keeps the barcode its item was found with (the item's barcode in the weighing unit).
ALTER TABLE Clr.Tbl_DetailWeight
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS BarCode varchar(100);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_detailweight_barcode') THEN
        ALTER TABLE Clr.Tbl_DetailWeight ADD CONSTRAINT Tbl_DetailWeight_BarCode
            FOREIGN KEY (Company, RNBarCode) REFERENCES Tbl_Clr_ObjectBarCode (Company, RecNo);
    END IF;
END $$;
