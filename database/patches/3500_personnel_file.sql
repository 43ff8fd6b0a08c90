-- The personnel file: the person's own columns, the sub-records (addresses, relatives, work history,
-- education, bank accounts) and the web password apart from every readable table. A person is saved and
-- deleted with all its sub-records by one server function each (dbo.SP_Fee_SavePersonel,
-- dbo.SP_Fee_DeletePersonel); user roles read the tables of their company and write them only through those.

SELECT Main.SP_AddRights('[[662, -3, "معرفی کارکنان و احکام", null], [663, 662, "معرفي کارکنان", null],
                           [664, 663, "اضافه", 5], [665, 663, "ويرايش", 4], [666, 663, "حذف", 4],
                           [689, 663, "مشاهده و ویرایش پسورد وب", null]]'::jsonb);

-- A row made without a code takes its detail account's, as the persons window gives one; a row without a
-- detail account is no person (every reader's inner join drops it).
UPDATE Tbl_Fee_DefinePersonel p SET PersonelCode = a.CodePersona
  FROM Tbl_Acc_DefinePersona a
 WHERE p.PersonelCode IS NULL AND a.Company = p.Company AND a.RecNo = p.RNFormal;
DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode IS NULL;
ALTER TABLE Tbl_Fee_DefinePersonel
    ALTER COLUMN PersonelCode SET NOT NULL,
    ADD COLUMN IF NOT EXISTS EmissionPlaceCode integer,
    ADD COLUMN IF NOT EXISTS RefCountery integer,
    ADD COLUMN IF NOT EXISTS Iranian smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS MachineCode varchar(30),
    ADD COLUMN IF NOT EXISTS Picture bytea,
    ADD COLUMN IF NOT EXISTS Sign bytea,
    ADD COLUMN IF NOT EXISTS IndexDutyState smallint NOT NULL DEFAULT -1,
    ADD COLUMN IF NOT EXISTS IndexBloodGroup smallint,
    ADD COLUMN IF NOT EXISTS ActivePersonel smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS WorkStart varchar(10),
    ADD COLUMN IF NOT EXISTS WorkEnd varchar(10),
    ADD COLUMN IF NOT EXISTS Years integer,
    ADD COLUMN IF NOT EXISTS YearsY integer,
    ADD COLUMN IF NOT EXISTS YearsM integer,
    ADD COLUMN IF NOT EXISTS YearsD integer,
    ADD COLUMN IF NOT EXISTS Tide integer,
    ADD COLUMN IF NOT EXISTS DVacation integer,
    ADD COLUMN IF NOT EXISTS HVacation integer,
    ADD COLUMN IF NOT EXISTS MVacation integer,
    ADD COLUMN IF NOT EXISTS TotDaysCurrentYear integer,
    ADD COLUMN IF NOT EXISTS TotMonthCurrentYear integer,
    ADD COLUMN IF NOT EXISTS TotSumContainTax numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotContainTax numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotVacation numeric(19,4),
    ADD COLUMN IF NOT EXISTS TotYears numeric(19,4),
    ADD COLUMN IF NOT EXISTS YearsTotal integer,
    ADD COLUMN IF NOT EXISTS DVacationTotal integer,
    ADD COLUMN IF NOT EXISTS HVacationTotal integer,
    ADD COLUMN IF NOT EXISTS MVacationTotal integer,
    ADD COLUMN IF NOT EXISTS TideTotal integer,
    ADD COLUMN IF NOT EXISTS YearsSave integer,
    ADD COLUMN IF NOT EXISTS DVacationSave integer,
    ADD COLUMN IF NOT EXISTS HVacationSave integer,
    ADD COLUMN IF NOT EXISTS MVacationSave integer,
    ADD CONSTRAINT Tbl_Fee_DefinePersonel_Key PRIMARY KEY (Company, PersonelCode),
    ADD CONSTRAINT Tbl_Fee_DefinePersonel_Code CHECK (PersonelCode ~ '^[0-9]+$'),
    ADD CONSTRAINT Tbl_Fee_DefinePersonel_Kinds CHECK (
        IndexSex IN (0, 1) AND IndexSingle IN (0, 1) AND Iranian IN (0, 1) AND ActivePersonel IN (0, 1)
        AND IndexDutyState BETWEEN -1 AND 5 AND coalesce(IndexBloodGroup, 0) BETWEEN -1 AND 7),
    ADD CONSTRAINT Tbl_Fee_DefinePersonel_Years CHECK (
        coalesce(Years, 0) BETWEEN 0 AND 20000 AND coalesce(YearsY, 0) BETWEEN 0 AND 40
        AND coalesce(YearsM, 0) BETWEEN 0 AND 11 AND coalesce(YearsD, 0) BETWEEN 0 AND 30);
-- One person per detail account of a company.
DROP INDEX IF EXISTS Tbl_Fee_DefinePersonel_Formal;
CREATE UNIQUE INDEX Tbl_Fee_DefinePersonel_Formal ON Tbl_Fee_DefinePersonel (Company, RNFormal);
CREATE INDEX Tbl_Fee_DefinePersonel_National ON Tbl_Fee_DefinePersonel (Company, NationalCode);

-- The web password's Argon2id hash: no user role reads or writes this table; dbo.SP_Fee_SavePersonel
-- writes it and dbo.Fun_Fee_WebPassword tells whether one is set or gives it for a check, to holders of 689.
CREATE TABLE Tbl_Fee_PersonelWebPassword (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    PasswordHash text NOT NULL CHECK (PasswordHash LIKE '$argon2id$%'),
    PRIMARY KEY (Company, PersonelCode),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);
REVOKE ALL ON Tbl_Fee_PersonelWebPassword FROM PUBLIC;

-- The payroll's bank-transfer account types (the posting subsystem adds the rest of their columns).
CREATE TABLE IF NOT EXISTS Tbl_Fee_DefineAccount (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    NameAccount varchar(100) NOT NULL,
    PRIMARY KEY (Company, RecNo)
);

CREATE TABLE Tbl_Fee_PersonelAddress (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RowNo integer NOT NULL,
    IndexAddressType smallint NOT NULL DEFAULT 0 CHECK (IndexAddressType BETWEEN 0 AND 2),
    CityCode integer NOT NULL,
    Address varchar(100),
    PostalCode varchar(10) CHECK (PostalCode ~ '^[0-9]*$'),
    TelePhone varchar(10) CHECK (TelePhone ~ '^[0-9]*$'),
    CellPhone varchar(11) CHECK (CellPhone ~ '^[0-9]*$'),
    TeleFax varchar(10) CHECK (TeleFax ~ '^[0-9]*$'),
    EMail varchar(60),
    PRIMARY KEY (Company, PersonelCode, RowNo),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE TABLE Tbl_Fee_PersonelFamily (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RowNo integer NOT NULL,
    IndexFamilyType integer NOT NULL,
    FirstName varchar(20) NOT NULL CHECK (btrim(FirstName) <> ''),
    LastName varchar(30) NOT NULL CHECK (btrim(LastName) <> ''),
    BirthDate varchar(10),
    Certificate varchar(10) CHECK (Certificate ~ '^[0-9]*$'),
    CertificateSerial varchar(10),
    NationalCode varchar(10) CHECK (NationalCode ~ '^[0-9]*$'),
    IndexStudyLevel integer,
    Job varchar(30),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    HasTreatment smallint NOT NULL DEFAULT 0 CHECK (HasTreatment IN (0, 1)),
    PRIMARY KEY (Company, PersonelCode, RowNo),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);
-- One father per person.
CREATE UNIQUE INDEX Tbl_Fee_PersonelFamily_Father ON Tbl_Fee_PersonelFamily (Company, PersonelCode)
    WHERE IndexFamilyType = 0;

CREATE TABLE Tbl_Fee_WorkHistory (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RowNo integer NOT NULL,
    Institute varchar(30) NOT NULL CHECK (btrim(Institute) <> ''),
    ActivityType varchar(20),
    IndexEmployeeType smallint NOT NULL DEFAULT 0 CHECK (IndexEmployeeType BETWEEN 0 AND 2),
    ActivityStart varchar(10),
    ActivityEnd varchar(10),
    IndexWhatEnd smallint NOT NULL DEFAULT 0 CHECK (IndexWhatEnd IN (0, 1)),
    PRIMARY KEY (Company, PersonelCode, RowNo),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE TABLE Tbl_Fee_StudyLevel (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RowNo integer NOT NULL,
    IndexGaduate smallint NOT NULL CHECK (IndexGaduate BETWEEN 1 AND 8),
    GraftTopic varchar(30),
    GraftHome varchar(30) NOT NULL CHECK (btrim(GraftHome) <> ''),
    AlumnusDate varchar(10) NOT NULL CHECK (AlumnusDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    PRIMARY KEY (Company, PersonelCode, RowNo),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE
);

-- At most two accounts a person, one default, checked at commit (dbo.Trg_Fee_PersonelAccount_Rules); a bank
-- and account number at most once in the whole database.
CREATE TABLE Tbl_Fee_PersonelAccount (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    RowNo integer NOT NULL,
    RNAccount integer NOT NULL,
    CodeBank integer NOT NULL,
    CodeArm varchar(20),
    AccountNumber varchar(30) NOT NULL CHECK (AccountNumber ~ '^[0-9./IRir-]+$'),
    Active smallint NOT NULL DEFAULT 0 CHECK (Active IN (0, 1)),
    PRIMARY KEY (Company, PersonelCode, RowNo),
    FOREIGN KEY (Company, PersonelCode) REFERENCES Tbl_Fee_DefinePersonel ON UPDATE CASCADE ON DELETE CASCADE,
    FOREIGN KEY (Company, RNAccount) REFERENCES Tbl_Fee_DefineAccount (Company, RecNo),
    FOREIGN KEY (Company, CodeBank) REFERENCES Tbl_Acc_DefineBank (Company, RecNo)
);
CREATE UNIQUE INDEX Tbl_Fee_PersonelAccount_Type ON Tbl_Fee_PersonelAccount (Company, PersonelCode, RNAccount);
CREATE UNIQUE INDEX Tbl_Fee_PersonelAccount_Number ON Tbl_Fee_PersonelAccount (CodeBank, upper(AccountNumber));

-- Users read their company's rows; only the save and delete functions write (and the persons window
-- inserts a person for a detail account, under its own right).
GRANT SELECT ON Tbl_Fee_DefinePersonel, Tbl_Fee_PersonelAddress, Tbl_Fee_PersonelFamily, Tbl_Fee_WorkHistory,
    Tbl_Fee_StudyLevel, Tbl_Fee_PersonelAccount, Tbl_Fee_DefineAccount TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_PersonelAddress, Tbl_Fee_PersonelFamily, Tbl_Fee_WorkHistory,
    Tbl_Fee_StudyLevel, Tbl_Fee_PersonelAccount, Tbl_Fee_DefineAccount FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_PersonelAddress', 'Tbl_Fee_PersonelFamily', 'Tbl_Fee_WorkHistory',
                    'Tbl_Fee_StudyLevel', 'Tbl_Fee_PersonelAccount', 'Tbl_Fee_DefineAccount']) AS t;
