-- Whether serials refer to a structure is asked whenever it or its components change.
CREATE INDEX IF NOT EXISTS Tbl_Clr_SerialObject_Structure ON Tbl_Clr_SerialObject (RNSerialBarcode);
