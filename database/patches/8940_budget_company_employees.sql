-- The people of a budget company (directors, staff, representatives), kept as the ledger's companies keep
-- theirs; the companies' advanced search reads them. They go with their company.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_DefineEmployee (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    NameEmployee varchar(20) NOT NULL CHECK (btrim(NameEmployee) <> ''),
    FamilyEmployee varchar(30) NOT NULL CHECK (btrim(FamilyEmployee) <> ''),
    NationalCode varchar(50),
    IndexJob smallint NOT NULL DEFAULT 0,
    Job varchar(50) NOT NULL CHECK (btrim(Job) <> ''),
    Tel varchar(50),
    Mobile varchar(50),
    Email varchar(50),
    PassportCode varchar(50),
    PassportFile bytea,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES dbo.Tbl_Bud_DefineCompany (Company, RecNo) ON DELETE CASCADE
);
-- One person of a name in a company, the name and family read as one without blanks.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Bud_DefineEmployee_Name
    ON dbo.Tbl_Bud_DefineEmployee (Company, RefRecNo, replace(NameEmployee || FamilyEmployee, ' ', ''));

GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_DefineEmployee TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_DefineEmployee', 416, 417, 418, 'Company', true);
