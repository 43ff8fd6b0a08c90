-- A customer's receipt of the sales module is the base of one treasury line at most, also when two
-- sessions save at once.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_SaleReceipt ON Tbl_Exr_DetailDocument (Company, AdvertRecNo)
    WHERE AdvertIndex = 3999;
