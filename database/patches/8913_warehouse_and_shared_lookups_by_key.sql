-- Rows by their key first, for the lookups of a row by its company and key that the warehouse's own
-- triggers and those of treasury, cars, replication and the shared definitions make: those find the row by
-- the key alone (the company checked on what the key finds), so that a company the statistics have not seen
-- cannot plan a lookup as a read of the company's rows through another index that begins with the company.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineGroup_Key ON Tbl_Acc_DefineGroup (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineTotal_Key ON Tbl_Acc_DefineTotal (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadObjectBuyDeclaration_Key ON Tbl_Clr_HeadObjectBuyDeclaration (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadSupplyTag_Key ON Tbl_Clr_HeadSupplyTag (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefinePublisher_Key ON Rep.Tbl_DefinePublisher (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Key ON Tbl_Exr_DetailDocument (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Invoice_Key ON Car.Tbl_Invoice (RefDocument, Company);
CREATE INDEX IF NOT EXISTS Tbl_Main_FiscalYearNumber_Key ON Tbl_Main_FiscalYearNumber (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Main_GroupNumber_Key ON Tbl_Main_GroupNumber (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_NewDefineSpecial_Key ON Clr.Tbl_NewDefineSpecial (RecNo, Company);
