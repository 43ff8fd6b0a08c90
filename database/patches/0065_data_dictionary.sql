-- The data dictionary: Persian titles and search bases of tables and columns, their coded values and the
-- show lists of pick-from-list columns. Shared by every company of the database.
CREATE SCHEMA IF NOT EXISTS Rpt;

CREATE TABLE IF NOT EXISTS Rpt.Tbl_CatalogTables (
    RecNo integer PRIMARY KEY,
    OwnerNameEN varchar(10),
    TableNameEN varchar(200) NOT NULL UNIQUE,
    OwnerNameFA varchar(50),
    TableNameFA varchar(200)
);

CREATE TABLE IF NOT EXISTS Rpt.Tbl_CatalogColumns (
    DRecNo integer PRIMARY KEY,
    RefRecNo integer NOT NULL REFERENCES Rpt.Tbl_CatalogTables (RecNo),
    Ordinal integer,
    ColumnNameEN varchar(128) NOT NULL,
    ColumnNameFA varchar(200),
    IndexFilter integer NOT NULL DEFAULT -1,
    RefFilterTable integer,
    RefFilterColumn integer,
    ListShowColumn text,
    Condition text,
    UNIQUE (RefRecNo, ColumnNameEN)
);

CREATE TABLE IF NOT EXISTS Rpt.Tbl_CatalogColumnItems (
    RecNo integer PRIMARY KEY,
    RefRecNo integer NOT NULL REFERENCES Rpt.Tbl_CatalogColumns (DRecNo),
    IndexItem integer NOT NULL,
    NameItem varchar(100) NOT NULL,
    UNIQUE (RefRecNo, IndexItem) DEFERRABLE INITIALLY DEFERRED,
    UNIQUE (RefRecNo, NameItem) DEFERRABLE INITIALLY DEFERRED
);

GRANT USAGE ON SCHEMA Rpt TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Rpt.Tbl_CatalogTables, Rpt.Tbl_CatalogColumns, Rpt.Tbl_CatalogColumnItems
    TO tarvanel_user;
