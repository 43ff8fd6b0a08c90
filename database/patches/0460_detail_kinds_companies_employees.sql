-- Detail kinds 1 (other), 3 (companies), 6 (documentary credits) and 10 (fixed assets) with their windows'
-- columns, codes unique per company and kind (two concurrent saves of one code: one wins), the employees of
-- a company with their passport picture, and the rights every user role needs to write them.

ALTER TABLE Tbl_Acc_DefineOther
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer;

ALTER TABLE Tbl_Acc_DefineCompany
    ADD COLUMN IF NOT EXISTS TypeCompany smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS CodeEconomic varchar(14),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(11),
    ADD COLUMN IF NOT EXISTS NameSummary varchar(50),
    ADD COLUMN IF NOT EXISTS Tel varchar(50),
    ADD COLUMN IF NOT EXISTS Mobile varchar(50),
    ADD COLUMN IF NOT EXISTS EMail varchar(50),
    ADD COLUMN IF NOT EXISTS LatinCaption varchar(50),
    ADD COLUMN IF NOT EXISTS Address varchar(300),
    ADD COLUMN IF NOT EXISTS PostalCode varchar(10),
    ADD COLUMN IF NOT EXISTS RegisterDate varchar(10),
    ADD COLUMN IF NOT EXISTS RegisterNo varchar(50),
    ADD COLUMN IF NOT EXISTS AccountNumber varchar(50),
    ADD COLUMN IF NOT EXISTS RefDomain integer,
    ADD COLUMN IF NOT EXISTS KindPersona smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TTMS_Ostan varchar(10),
    ADD COLUMN IF NOT EXISTS TTMS_Shahr varchar(10),
    ADD COLUMN IF NOT EXISTS KindId varchar(10),
    ADD COLUMN IF NOT EXISTS CategoryId varchar(10),
    ADD COLUMN IF NOT EXISTS Nationality smallint NOT NULL DEFAULT 1;

-- Codes are digits only, unique within their kind and company; the index names are what the windows
-- recognise a lost race by.
CREATE UNIQUE INDEX IF NOT EXISTS tbl_acc_defineother_code_unique ON Tbl_Acc_DefineOther (Company, CodeOther);
CREATE UNIQUE INDEX IF NOT EXISTS tbl_acc_definecompany_code_unique
    ON Tbl_Acc_DefineCompany (Company, CodeCompany);
CREATE UNIQUE INDEX IF NOT EXISTS tbl_acc_definecredibility_code_unique
    ON Tbl_Acc_DefineCredibility (Company, CodeCredibility);
CREATE UNIQUE INDEX IF NOT EXISTS tbl_acc_defineasset_code_unique ON Tbl_Acc_DefineAsset (Company, CodeAsset);

-- The people of a company detail account; not detail accounts themselves.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineEmployee (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    NameEmployee varchar(20) NOT NULL,
    FamilyEmployee varchar(30) NOT NULL,
    NationalCode varchar(50),
    IndexJob smallint NOT NULL DEFAULT 0,
    Job varchar(50) NOT NULL,
    Tel varchar(50),
    Mobile varchar(50),
    Email varchar(50),
    PassportCode varchar(50),
    PassportFile bytea,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Acc_DefineCompany (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineEmployee_Ref ON Tbl_Acc_DefineEmployee (Company, RefRecNo);

CREATE OR REPLACE VIEW dbo.View_Acc_DefineEmployee AS
SELECT E.*, (E.NameEmployee || ' ' || E.FamilyEmployee)::varchar(51) AS FullName
  FROM dbo.Tbl_Acc_DefineEmployee E;

GRANT SELECT ON dbo.View_Acc_DefineEmployee TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineOther, Tbl_Acc_DefineCompany, Tbl_Acc_DefineCredibility,
    Tbl_Acc_DefineAsset, Tbl_Acc_DefineEmployee TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', t, 416, 417, 418)
  FROM unnest(ARRAY['Tbl_Acc_DefineOther', 'Tbl_Acc_DefineCompany', 'Tbl_Acc_DefineCredibility',
                    'Tbl_Acc_DefineAsset', 'Tbl_Acc_DefineEmployee']) t;
