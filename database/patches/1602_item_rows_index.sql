-- An item's document rows are read by its index with what the stock card and the reports show of each row
-- (its key, its header and its number), so that a busy item's card reads them from the index alone, not
-- from a heap page per row. The index replaces the item's plain one: every read by item and warehouse
-- takes it as before, and a row still writes one entry.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_ObjectRows ON Tbl_Clr_DetailDocument (Company, RNObject, DRNCellar)
    INCLUDE (DRecNo, RefRecNo, Row);
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_Object;
