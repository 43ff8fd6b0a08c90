-- Sale contracts: the contract (parties, activity, subject), its lines (the contract as signed, then the
-- amendments that increase or decrease it, in Priority order) and the goods and services of each line. The
-- rules are held for every writer by the triggers in database/objects/sales/ (Sal.Trg_DefineTreaty_Rules,
-- Sal.Trg_DetailTreaty_Rules, Sal.Trg_ObjectTreaty_Rules, the quantity guards Sal.Trg_*_TreatyQty and the
-- sale header's Sal.Trg_HeadDocument_Treaty).

-- A contract binds a customer, a person (RNPersona) or a company (RNCompany) and its representative, to an
-- activity (RefProject), whose account group RNGroupProject follows it; the rules trigger checks the
-- accounts it names as it is written.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineTreaty (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    TreatyNo varchar(30) NOT NULL,
    TaxNo varchar(50),
    RefProject integer NOT NULL,
    RNGroupProject integer,
    RNPersona integer,
    RNCompany integer,
    RefEmployee integer,
    Subject varchar(1000),
    IsActive smallint NOT NULL DEFAULT 1,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_DefineTreaty_Values CHECK (
        TreatyNo = btrim(TreatyNo) AND TreatyNo <> '' AND (RNPersona IS NULL) <> (RNCompany IS NULL)
        AND (RefEmployee IS NULL OR RNCompany IS NOT NULL) AND IsActive IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefineTreaty_No ON Sal.Tbl_DefineTreaty (Company, TreatyNo);
CREATE INDEX IF NOT EXISTS Tbl_DefineTreaty_Persona ON Sal.Tbl_DefineTreaty (Company, RNPersona);
CREATE INDEX IF NOT EXISTS Tbl_DefineTreaty_Company ON Sal.Tbl_DefineTreaty (Company, RNCompany);

-- The lines of a contract. IndexKind 1 increases the contract, -1 decreases it; Priority is the line's
-- place, given by the server; only the last line changes. TotAmount is the total of its items.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailTreaty (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefTreaty integer NOT NULL,
    DTreatyNo varchar(50) NOT NULL,
    DocumentDate varchar(10) NOT NULL,
    StartDate varchar(10) NOT NULL,
    EndDate varchar(10) NOT NULL,
    TotAmount numeric(19,4) NOT NULL DEFAULT 0,
    IsActive smallint NOT NULL DEFAULT 1,
    IndexKind smallint NOT NULL DEFAULT 1,
    Priority smallint NOT NULL,
    RecoupmentNo varchar(100),
    RecoupmentDate varchar(10),
    RecoupmentFile varchar(100),
    RecoupmentPeyman varchar(100),
    RecoupmentSerial varchar(100),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_DetailTreaty_Tbl_DefineTreaty FOREIGN KEY (Company, RefTreaty)
        REFERENCES Sal.Tbl_DefineTreaty (Company, RecNo),
    CONSTRAINT Tbl_DetailTreaty_Values CHECK (
        DTreatyNo = btrim(DTreatyNo) AND DTreatyNo <> '' AND IsActive IN (0, 1) AND IndexKind IN (1, -1)
        AND Priority > 0 AND DocumentDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'
        AND StartDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND EndDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$')
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailTreaty_Priority ON Sal.Tbl_DetailTreaty (Company, RefTreaty, Priority);

-- The goods (KindOfService 1, RefObject an item) and services (2, a sale service) of a line, the quantity
-- as typed in unit RefScruple and in the item's main and second units, the rial rate or a currency rate.
CREATE TABLE IF NOT EXISTS Sal.Tbl_ObjectTreaty (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer NOT NULL,
    KindOfService smallint NOT NULL DEFAULT 1,
    RefBarCode integer,
    RefObject integer NOT NULL,
    RefScruple integer NOT NULL,
    Each numeric(19,8),
    Equal numeric(19,8),
    Qty numeric(19,6) NOT NULL,
    PriQty numeric(19,6) NOT NULL,
    ForQty numeric(19,6),
    Rate numeric(19,4) NOT NULL DEFAULT 0,
    RNValuta integer,
    CurRate numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, DRecNo),
    CONSTRAINT FK_Tbl_ObjectTreaty_Tbl_DetailTreaty FOREIGN KEY (Company, RefRecNo)
        REFERENCES Sal.Tbl_DetailTreaty (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT Tbl_ObjectTreaty_Values CHECK (
        KindOfService IN (1, 2) AND Row > 0 AND Qty > 0 AND PriQty >= 0 AND Rate >= 0 AND CurRate >= 0
        AND (Rate > 0 OR CurRate > 0))
);
ALTER TABLE Sal.Tbl_ObjectTreaty DROP CONSTRAINT IF EXISTS Tbl_ObjectTreaty_Row;
ALTER TABLE Sal.Tbl_ObjectTreaty ADD CONSTRAINT Tbl_ObjectTreaty_Row UNIQUE (Company, RefRecNo, Row)
    DEFERRABLE INITIALLY DEFERRED;
CREATE INDEX IF NOT EXISTS Tbl_ObjectTreaty_Object ON Sal.Tbl_ObjectTreaty (Company, KindOfService, RefObject);

-- A sale document names a contract of its company; the rows counted against a contract are found by it.
-- Documents stored before contracts existed are not checked again.
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Treaty ON Sal.Tbl_HeadDocument (Company, RefTreaty)
    WHERE RefTreaty IS NOT NULL;
ALTER TABLE Sal.Tbl_HeadDocument DROP CONSTRAINT IF EXISTS FK_Tbl_HeadDocument_Tbl_DefineTreaty;
ALTER TABLE Sal.Tbl_HeadDocument ADD CONSTRAINT FK_Tbl_HeadDocument_Tbl_DefineTreaty
    FOREIGN KEY (Company, RefTreaty) REFERENCES Sal.Tbl_DefineTreaty (Company, RecNo) NOT VALID;

-- Rights: contracts under the menu item 3169 (new 3170, edit 3171, delete 3172), the lines' button 3190
-- with its new, edit and delete (3191-3193).
SELECT Main.SP_AddRights('[[3170, 3169, "ايجاد", 5], [3171, 3169, "ويرايش", 4], [3172, 3169, "حذف", 4],
                          [3190, 3169, "جزئيات قرارداد", null], [3191, 3190, "ايجاد", 5],
                          [3192, 3190, "ويرايش", 4], [3193, 3190, "حذف", 4]]');

-- Contracts are written by users under their rights, the trigger holding the rules; lines and their items
-- only through Sal.SP_SaveTreatyLine and Sal.SP_DeleteTreatyLine, which ask 3191-3193.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DefineTreaty TO tarvanel_user;
GRANT SELECT ON Sal.Tbl_DetailTreaty, Sal.Tbl_ObjectTreaty TO tarvanel_user;
REVOKE TRUNCATE ON Sal.Tbl_DefineTreaty FROM tarvanel_user, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DetailTreaty, Sal.Tbl_ObjectTreaty FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineTreaty', 3170, 3171, 3172, 'Company', true);
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_DetailTreaty', 'Tbl_ObjectTreaty']) t;

COMMENT ON TABLE Sal.Tbl_DefineTreaty IS
    'Sale contracts of a customer for an activity. Rights 3170-3172; one with lines keeps its number, identifier, activity and counterparty and stays (Sal.Trg_DefineTreaty_Rules).';
COMMENT ON TABLE Sal.Tbl_DetailTreaty IS
    'Lines of sale contracts (the contract, then its amendments, by Priority); written by Sal.SP_SaveTreatyLine and Sal.SP_DeleteTreatyLine (3191-3193). Only the last line changes; none goes once a counted sale document names the contract (Sal.Trg_DetailTreaty_Rules).';
COMMENT ON TABLE Sal.Tbl_ObjectTreaty IS
    'Goods and services of contract lines; written with their line. An item a counted sale document sold keeps its item and stays, and the contract''s quantities never fall below what was sold (Sal.Trg_ObjectTreaty_Rules, Sal.Trg_ObjectTreaty_TreatyQty).';
