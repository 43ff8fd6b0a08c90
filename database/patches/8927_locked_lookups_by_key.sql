-- Rows by their key first, for the trigger lookups that lock the row they find or write it (a parent or
-- header locked before its rows are written, a basis row before it is taken from): those find the row by
-- its key alone, the company checked on what the key finds below the lock (`Company + 0`, which no index
-- search can take), so that a company the statistics have not seen cannot plan the lookup as a read of the
-- company's rows, and the lock takes that company's row alone.
CREATE INDEX IF NOT EXISTS Tbl_Ass_PlaceAsset_Key ON Tbl_Ass_PlaceAsset (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_BuyObjectDetail_Key ON Tbl_Bud_BuyObjectDetail (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_DefineGroupFormal_Key ON Tbl_Bud_DefineGroupFormal (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateRecieveCosts_Key ON Tbl_Bud_EstimateRecieveCosts (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateRecieveResource_Key ON Tbl_Bud_EstimateRecieveResource (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Bud_SalObjectDetail_Key ON Tbl_Bud_SalObjectDetail (DRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineScruple_Key ON Tbl_Clr_DefineScruple (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_CustomerBalanceDocument_Key ON Sal.Tbl_CustomerBalanceDocument (RefRecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_DefineTreaty_Key ON Sal.Tbl_DefineTreaty (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_HeadSalePrice_Key ON Sal.Tbl_HeadSalePrice (RecNo, Company);
CREATE INDEX IF NOT EXISTS Tbl_SellerCustomer_Key ON Sal.Tbl_SellerCustomer (RecNo, Company);
