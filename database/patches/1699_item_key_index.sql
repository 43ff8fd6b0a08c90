-- An item by its key first. Pricing looks its items up by key several times an item (the method, the
-- standard flag, the posting hold); with the items' statistics those of an empty table (a new company on a
-- fresh server) every index that begins with the company looked as cheap as the key, and a plan kept for
-- the session took the name index and read every item of the company for each lookup (0.1-0.4 ms an item
-- in bench_pricing). The lookups name their company in a form no index serves, so that this one fits.
CREATE INDEX IF NOT EXISTS Tbl_Clr_DefineObject_Key ON Tbl_Clr_DefineObject (RecNo, Company);
