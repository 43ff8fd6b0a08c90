-- A sale invoice settled as it is issued is the base of one treasury line at most, also when two sessions
-- settle it at once.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_SaleInvoice ON Tbl_Exr_DetailDocument (Company, AdvertRecNo)
    WHERE AdvertIndex = 3998;
