-- A daily report's rows by their parent's key first. The rows' keys lead their own keys, but the indexes by
-- report and by product row began with the company: while the rows' statistics are those of a nearly empty
-- table (a new company's first reports), one company's entries fold into a one-page index that looked as
-- cheap as the key, and a lookup by key (the waste and activity rows' foreign key check, once a row) read
-- every row of the company instead: a new company's first reports spent some 0.15 ms a row in it. With the
-- parent's key first no lookup by company alone can take these indexes.
DROP INDEX IF EXISTS Tbl_Por_ProductionObject_Report;
CREATE INDEX Tbl_Por_ProductionObject_Report ON Tbl_Por_ProductionObject (RefRecNo, Company);
DROP INDEX IF EXISTS Tbl_Por_WasterObject_Product;
CREATE INDEX Tbl_Por_WasterObject_Product ON Tbl_Por_WasterObject (RefDRecNo, Company);
DROP INDEX IF EXISTS Tbl_Por_ProjectObject_Product;
CREATE INDEX Tbl_Por_ProjectObject_Product ON Tbl_Por_ProjectObject (RefDRecNo, Company);
