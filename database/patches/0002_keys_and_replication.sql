-- Key counters, the replication tables that the shared routines read, and the transfer roles.
CREATE SCHEMA IF NOT EXISTS Clr;
CREATE SCHEMA IF NOT EXISTS Rep;

-- The last key handed out per company and table (names kept in lower case); see Main.SP_GeneratePK.
CREATE TABLE Main.Tbl_GeneratePK (
    Company integer NOT NULL,
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    MaxPK integer NOT NULL,
    PRIMARY KEY (Company, SchemaName, TableName)
);

-- Whether this database sends master data to branches (IsMaster = 1) or receives it (0).
CREATE TABLE Clr.Tbl_TransferData (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    IsMaster smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo)
);

-- The servers of a replicated database; Self = 1 is this one, LowID..HighID the keys it may create.
CREATE TABLE Rep.Tbl_DefineServer (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    ServerCode smallint NOT NULL,
    Active smallint NOT NULL DEFAULT 0,
    Self smallint NOT NULL DEFAULT 0,
    LowID integer NOT NULL DEFAULT 0,
    HighID integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo)
);

CREATE TABLE Rep.Tbl_DefinePublisher (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    PublisherCode smallint NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

-- The tables (RefTable, a row of Main.Tbl_DicTable) of each publisher (RefPublisher).
CREATE TABLE Rep.Tbl_TablePublisher (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefPublisher integer NOT NULL,
    RefTable integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

-- The data dictionary of tables, shared by every company.
CREATE TABLE Main.Tbl_DicTable (
    RecNo integer PRIMARY KEY,
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL
);
