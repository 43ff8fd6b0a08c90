-- Weighing tickets (numbered as document kind 1164) with their weighed rows, and the carriage rows of
-- warehouse documents and tickets. Tickets are written only through their functions (Clr.SP_SaveWeight,
-- Clr.SP_SetWeightState, Clr.SP_DeleteWeight), which hold the rights, states and the net rule; users'
-- roles read their company's rows.
ALTER TABLE Clr.Tbl_HeadWeight
    ADD COLUMN IF NOT EXISTS RecNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentNo integer NOT NULL,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS IndexBase integer NOT NULL CHECK (IndexBase BETWEEN 1 AND 5),
    ADD COLUMN IF NOT EXISTS RefFormal integer,
    ADD COLUMN IF NOT EXISTS RefIssuant integer,
    ADD COLUMN IF NOT EXISTS RefSeconder integer,
    ADD COLUMN IF NOT EXISTS IndexStatus integer NOT NULL CHECK (IndexStatus BETWEEN 1 AND 6),
    ADD COLUMN IF NOT EXISTS FullDes text;
ALTER TABLE Clr.Tbl_HeadWeight ALTER COLUMN FiscalYear SET NOT NULL;
ALTER TABLE Clr.Tbl_HeadWeight ADD PRIMARY KEY (Company, RecNo);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadWeight_Number ON Clr.Tbl_HeadWeight (Company, FiscalYear, DocumentNo);

-- Weights are kept in the kilogram unit (100); the net rule's results to 3 decimals.
CREATE TABLE IF NOT EXISTS Clr.Tbl_DetailWeight (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    Row integer NOT NULL,
    RecNoAdvert integer,
    IndexAdvert integer,
    AdvertNo integer,
    RNObject integer NOT NULL,
    FirstWeight numeric(19,4) NOT NULL DEFAULT 0 CHECK (FirstWeight >= 0),
    LastWeight numeric(19,4) NOT NULL DEFAULT 0 CHECK (LastWeight >= 0),
    NetWeight numeric(19,4) NOT NULL DEFAULT 0,
    LessWeight numeric(19,4) NOT NULL DEFAULT 0 CHECK (LessWeight >= 0),
    FinalWeight numeric(19,4) NOT NULL DEFAULT 0,
    PriWeight numeric(19,4) NOT NULL DEFAULT 0,
    ForWeight numeric(19,4) NOT NULL DEFAULT 0,
    Des varchar(500),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Clr.Tbl_HeadWeight (Company, RecNo),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_DetailWeight_Ticket ON Clr.Tbl_DetailWeight (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_DetailWeight_Advert ON Clr.Tbl_DetailWeight (Company, IndexAdvert, RecNoAdvert);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailDocument_Weight ON Tbl_Clr_DetailDocument (Company, RefWeight)
    WHERE RefWeight IS NOT NULL;

-- Carriage rows: IndexType 1 a warehouse document's shipment (RefRecNo), 2 a ticket's one row (RefWeight).
CREATE TABLE IF NOT EXISTS Tbl_Clr_InfoCarry (
    DRecNo integer NOT NULL,
    Company integer NOT NULL,
    IndexType smallint NOT NULL CHECK (IndexType IN (1, 2)),
    RefRecNo integer,
    RefWeight integer,
    IndexCompany smallint NOT NULL DEFAULT 0 CHECK (IndexCompany IN (0, 1)),
    RNCompany integer NOT NULL DEFAULT 0,
    NameCompany varchar(50),
    RNEmployee integer NOT NULL DEFAULT 0,
    NameEmployee varchar(100),
    NationalityEmployee varchar(100),
    CertificateNo varchar(100),
    IndexTransport smallint NOT NULL DEFAULT 0 CHECK (IndexTransport BETWEEN 0 AND 6),
    Plaque varchar(50),
    ManifestNo varchar(50) NOT NULL CHECK (btrim(ManifestNo) <> ''),
    ManifestDate varchar(10),
    NoEvacuation varchar(100),
    NoCustoms varchar(100),
    NoTransit varchar(100),
    NoCRM varchar(100),
    EntranceBorder varchar(200),
    EntryProcedure varchar(300),
    OutputProcedure varchar(300),
    Description varchar(1000),
    NoTali varchar(50),
    CostCarry numeric(19,4) NOT NULL DEFAULT 0,
    RNObject integer,
    RNScruple integer,
    PriValue numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, DRecNo),
    CHECK ((IndexType = 1) = (RefRecNo IS NOT NULL) AND (IndexType = 2) = (RefWeight IS NOT NULL))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_InfoCarry_Weight ON Tbl_Clr_InfoCarry (Company, RefWeight)
    WHERE IndexType = 2;
CREATE INDEX IF NOT EXISTS Tbl_Clr_InfoCarry_Document ON Tbl_Clr_InfoCarry (Company, RefRecNo)
    WHERE IndexType = 1;

-- The links of automatic documents to their base documents; a ticket that is the base of one is neither
-- changed nor deleted.
CREATE TABLE IF NOT EXISTS Clr.Tbl_HeadAutoDocument (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefBase integer,
    RefAuto integer,
    RefCellar integer,
    RefFormal integer,
    RefCostCenter integer,
    RefProject integer,
    IndexItems integer,
    DocumentDate varchar(10),
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_HeadAutoDocument_Base ON Clr.Tbl_HeadAutoDocument (Company, RefBase);

GRANT SELECT ON Clr.Tbl_HeadWeight, Clr.Tbl_DetailWeight, Tbl_Clr_InfoCarry, Clr.Tbl_HeadAutoDocument
    TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, NULL, NULL, NULL, 'Company', true)
  FROM (VALUES ('Clr', 'Tbl_HeadWeight'), ('Clr', 'Tbl_DetailWeight'), ('dbo', 'Tbl_Clr_InfoCarry'),
               ('Clr', 'Tbl_HeadAutoDocument')) AS r(s, t);

-- The ticket's rights (1331-1333 under 1330), its state changes, and the carriage data's rights.
SELECT Main.SP_AddRights('[[1331, 1330, "اضافه", 5], [1332, 1330, "ويرايش", 4], [1333, 1330, "حذف", 4],
                           [15011, 1330, "تاييد", 4], [15012, 1330, "برگشت از تاييد", 4],
                           [15013, 1330, "اختتام", 4], [15014, 1330, "برگشت از اختتام", 4],
                           [1334, 1325, "مشخصات حمل", null], [1335, 1334, "اضافه", 5],
                           [1336, 1334, "ويرايش", 4], [1337, 1334, "حذف", 4]]');
