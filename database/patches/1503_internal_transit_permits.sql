-- Internal transit permits: the operation order (header) and its tally rows, numbered under kind 1164's
-- setting and guarded by the weighing tickets' rights. The rows name their masters by their RecNo:
-- DefineObjectId an item, DefineScrupleId a unit, DefineCellarId a warehouse, PhysicalPlaceId a place of
-- that warehouse, DefineValutaId a currency. Written only through Clr.SP_SaveInternalTransit,
-- Clr.SP_DeleteInternalTransit and Clr.SP_SetInternalTransitState.
CREATE TABLE IF NOT EXISTS Tbl_Clr_HeadInternalTransit (
    HeadInternalTransitId bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    DocumentNo integer NOT NULL,
    DocumentDate varchar(10) NOT NULL,
    IndexState integer NOT NULL DEFAULT 3 CHECK (IndexState IN (3, 4, 6)),
    RefIssuant integer,
    RefSeconder integer,
    AccDefineCompanyId integer,
    OwnerPersonaId integer,
    OwnerCompanyId integer,
    NoCustoms varchar(50),
    NoCRM varchar(50),
    NoEvacuation integer,
    GroupingType integer NOT NULL DEFAULT 0 CHECK (GroupingType BETWEEN 0 AND 4),
    LoadingUnloadingType integer NOT NULL DEFAULT 0 CHECK (LoadingUnloadingType BETWEEN 0 AND 11),
    InventoryType integer NOT NULL DEFAULT 0 CHECK (InventoryType BETWEEN 0 AND 9),
    OutputProcedure integer NOT NULL DEFAULT 0 CHECK (OutputProcedure BETWEEN 0 AND 5),
    FullDes text,
    CHECK (OwnerPersonaId IS NULL OR OwnerCompanyId IS NULL)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadInternalTransit_Number
    ON Tbl_Clr_HeadInternalTransit (Company, FiscalYear, DocumentNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadInternalTransit_Company ON Tbl_Clr_HeadInternalTransit (Company, HeadInternalTransitId);

CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailInternalTransit (
    DetailInternalTransitId bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    HeadInternalTransitId bigint NOT NULL REFERENCES Tbl_Clr_HeadInternalTransit ON DELETE CASCADE,
    Company integer NOT NULL,
    Row integer NOT NULL,
    DefineObjectId integer NOT NULL,
    DefineScrupleId integer,
    PriValue numeric(19,4) NOT NULL DEFAULT 0 CHECK (PriValue >= 0),
    CostCarry numeric(19,4) NOT NULL DEFAULT 0 CHECK (CostCarry >= 0),
    DefineValutaId integer,
    loadWeight numeric(19,4) NOT NULL DEFAULT 0 CHECK (loadWeight >= 0),
    DefineCellarId integer,
    PhysicalPlaceId integer,
    Plaque varchar(50),
    CertificateNo varchar(100),
    ManifestNo varchar(20),
    ManifestDate varchar(10),
    Nocontainer varchar(50),
    NameEmployee varchar(100),
    NationalityEmployee varchar(100),
    FOREIGN KEY (Company, DefineObjectId) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailInternalTransit_Head ON Tbl_Clr_DetailInternalTransit (HeadInternalTransitId, Row);

-- Coded values of the system's lists, shared by every company; read only.
CREATE TABLE IF NOT EXISTS TSZ_COM_Settings (
    SETSection varchar(100) NOT NULL,
    SETKey integer NOT NULL,
    SETDesc varchar(200) NOT NULL,
    PRIMARY KEY (SETSection, SETKey)
);
INSERT INTO TSZ_COM_Settings (SETSection, SETKey, SETDesc)
VALUES ('Tbl_Clr_HeadInternalTransit.IndexState', 3, 'ثبت شده'),
       ('Tbl_Clr_HeadInternalTransit.IndexState', 4, 'تایید شده'),
       ('Tbl_Clr_HeadInternalTransit.IndexState', 6, 'اختتام')
ON CONFLICT DO NOTHING;

GRANT SELECT ON Tbl_Clr_HeadInternalTransit, Tbl_Clr_DetailInternalTransit, TSZ_COM_Settings TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_Clr_HeadInternalTransit', 'Tbl_Clr_DetailInternalTransit']) t;
SELECT Main.SP_ProtectTable('dbo', 'TSZ_COM_Settings', NULL, NULL, NULL, NULL);
