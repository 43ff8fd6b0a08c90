-- What is left of a warehouse row is found by the rows drawing on it as a receipt, as by those based on it.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Receipt ON Tbl_Clr_DetailDocument (Company, RecNoReceipt)
    WHERE RecNoReceipt IS NOT NULL;
