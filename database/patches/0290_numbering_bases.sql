-- Numbering groups and bases in full: one group per company and system, bases per group and fiscal year,
-- and the kinds of each base. A kind follows at most one base of a fiscal year, a base's kinds go with it,
-- and a range holds at least two numbers.

CREATE TABLE IF NOT EXISTS Tbl_Main_GroupNumber (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    CodeSystem integer NOT NULL REFERENCES Tbl_Main_TableSystems (CodeSystem),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, CodeSystem)
);

ALTER TABLE Tbl_Main_FiscalYearNumber
    ADD COLUMN IF NOT EXISTS AdvertRecNo integer,
    ADD COLUMN IF NOT EXISTS NameGroup varchar(50),
    ADD COLUMN IF NOT EXISTS Cellar smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Request smallint NOT NULL DEFAULT 0;
-- A group with bases cannot go.
ALTER TABLE Tbl_Main_FiscalYearNumber
    ADD CONSTRAINT FK_Main_FiscalYearNumber_Group FOREIGN KEY (Company, AdvertRecNo)
        REFERENCES Tbl_Main_GroupNumber (Company, RecNo);
-- The posting of vouchers needs a start above 0 and an end above it; older rows are left as they are.
ALTER TABLE Tbl_Main_FiscalYearNumber
    ADD CONSTRAINT CK_Main_FiscalYearNumber_Range CHECK (StartNumber > 0 AND EndNumber > StartNumber) NOT VALID;
ALTER TABLE Tbl_Main_FiscalYearNumber
    ADD CONSTRAINT UQ_Main_FiscalYearNumber_Year UNIQUE (Company, RecNo, StartFiscalYear);
CREATE INDEX IF NOT EXISTS Tbl_Main_FiscalYearNumber_Group ON Tbl_Main_FiscalYearNumber (Company, AdvertRecNo);

-- Each kind row carries its base's fiscal year (filled by Trg_Main_DocumentNumber_Year, kept by the
-- cascade), so that the database itself keeps a kind to one base of a year. Rows without a base were never
-- read; of a kind in two bases of a year the readers took the lower base, which stays.
ALTER TABLE Tbl_Main_DocumentNumber ADD COLUMN IF NOT EXISTS StartFiscalYear varchar(10);
DELETE FROM Tbl_Main_DocumentNumber d
 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_FiscalYearNumber b
                    WHERE b.Company = d.Company AND b.RecNo = d.RecNo AND b.StartFiscalYear IS NOT NULL);
UPDATE Tbl_Main_DocumentNumber d SET StartFiscalYear = b.StartFiscalYear
  FROM Tbl_Main_FiscalYearNumber b
 WHERE b.Company = d.Company AND b.RecNo = d.RecNo;
DELETE FROM Tbl_Main_DocumentNumber d
 WHERE d.IndexDocument IS NULL
    OR EXISTS (SELECT 1 FROM Tbl_Main_DocumentNumber o
                WHERE o.Company = d.Company AND o.StartFiscalYear = d.StartFiscalYear
                  AND o.IndexDocument = d.IndexDocument
                  AND (o.RecNo < d.RecNo OR (o.RecNo = d.RecNo AND o.ctid < d.ctid)));
ALTER TABLE Tbl_Main_DocumentNumber
    ALTER COLUMN IndexDocument SET NOT NULL,
    ALTER COLUMN StartFiscalYear SET NOT NULL;
ALTER TABLE Tbl_Main_DocumentNumber
    ADD CONSTRAINT FK_Main_DocumentNumber_Base FOREIGN KEY (Company, RecNo, StartFiscalYear)
        REFERENCES Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear)
        ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE Tbl_Main_DocumentNumber
    ADD CONSTRAINT UQ_Main_DocumentNumber_Kind UNIQUE (Company, StartFiscalYear, IndexDocument);
CREATE INDEX IF NOT EXISTS Tbl_Main_DocumentNumber_Base ON Tbl_Main_DocumentNumber (Company, RecNo);

-- What the use of a base reads of the documents of other modules; their owners add the rest.
ALTER TABLE Tbl_Exr_HeadDocument ADD COLUMN IF NOT EXISTS IndexDocument integer;
ALTER TABLE Tbl_Clr_HeadDocument ADD COLUMN IF NOT EXISTS IndexDocument integer;
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS IndexDocument integer;
CREATE TABLE IF NOT EXISTS Tbl_Bud_HeadDocumentAccounting (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    FiscalYear varchar(10),
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadDocument_Kind ON Tbl_Exr_HeadDocument (Company, FiscalYear, IndexDocument);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadDocument_Kind ON Tbl_Clr_HeadDocument (Company, FiscalYear, IndexDocument);
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_Kind ON Sal.Tbl_HeadDocument (Company, FiscalYear, IndexDocument);

-- Rights of the numbering windows: new, change and delete of groups and bases.
CREATE TEMP TABLE Tmp_NewRights (RecNo integer PRIMARY KEY, acParent integer, acName varchar(200), acType smallint)
    ON COMMIT DROP;
INSERT INTO Tmp_NewRights VALUES
    (21, 20, 'اضافه', 5),
    (22, 20, 'ويرايش', 4),
    (23, 20, 'حذف', 4);
INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType)
SELECT RecNo, acParent, acName, acType FROM Tmp_NewRights
ON CONFLICT (RecNo) DO NOTHING;
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT u.Company, u.UserID, r.RecNo
  FROM Tbl_Main_DefineUser u CROSS JOIN Tmp_NewRights r
 WHERE u.UserName = 'ادمين تاروانل'
ON CONFLICT DO NOTHING;

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Main_GroupNumber, Tbl_Main_FiscalYearNumber, Tbl_Main_DocumentNumber
    TO tarvanel_user;
GRANT SELECT, INSERT ON Tbl_Main_TableDocument TO tarvanel_user;
GRANT SELECT ON Tbl_Bud_HeadDocumentAccounting TO tarvanel_user;
