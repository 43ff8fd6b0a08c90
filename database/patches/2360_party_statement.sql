-- The trading-party statement (Sal.SP_CustomerStatement, Sal.SP_CustomersStatement, database/objects/sales):
-- a party's sale documents read by customer and date.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_CustomerDate ON Sal.Tbl_HeadDocument (Company, RefCustomer, DocumentDate);
