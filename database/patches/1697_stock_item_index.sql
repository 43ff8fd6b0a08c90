-- The kept stock of one item by its key first: the stock's own key begins with the company and the
-- warehouse, so an item's stock in every warehouse read every row of the company.
CREATE INDEX IF NOT EXISTS Tbl_Stock_Object ON Clr.Tbl_Stock (RNObject, Company);
