-- Insurance: the kinds with their workshops, branches and contract rows, yearly tables with their rates,
-- the items of the insurance file and the monthly lists. Kinds, branches, tables, rates and items are
-- written by users under their rights (the rules triggers hold the rest for every writer); lists are
-- built, deleted and filed only by their definer functions.
SELECT Main.SP_AddRights('[[626, 625, "ايجاد", 5], [627, 625, "ويرايش", 4], [628, 625, "حذف", 4],
                           [629, 625, "شعب بيمه", null],
                           [630, 629, "ايجاد", 5], [631, 629, "ويرايش", 4], [632, 629, "حذف", 4],
                           [633, 625, "جدول بيمه", null],
                           [634, 633, "ايجاد", 5], [635, 633, "ويرايش", 4], [636, 633, "حذف", 4],
                           [14050, 625, "آيتمهاي ديسکت بيمه", null],
                           [14051, 14050, "ايجاد", 5], [14052, 14050, "ويرايش", 4], [14053, 14050, "حذف", 4],
                           [14054, 711, "ساخت ليست بيمه", 5], [14055, 711, "حذف ليست بيمه", 4],
                           [14056, 711, "ايجاد فايل بيمه", null]]'::jsonb);

-- Kinds: a title unique in the company, the list of the file's items a coding type.
ALTER TABLE Tbl_Fee_DefineInsurance
    ALTER COLUMN DisketListItems TYPE integer USING nullif(btrim(DisketListItems), '')::integer,
    ALTER COLUMN DisketListItems SET DEFAULT 0,
    ALTER COLUMN IndexKind SET DEFAULT 0,
    ALTER COLUMN TypeInsurance SET DEFAULT 0,
    ADD CONSTRAINT Tbl_Fee_DefineInsurance_Title CHECK (btrim(NameInsurance) <> '' AND char_length(NameInsurance) <= 30),
    ADD CONSTRAINT Tbl_Fee_DefineInsurance_WorkPlace CHECK (char_length(WorkPlaceNO) <= 20),
    ADD CONSTRAINT Tbl_Fee_DefineInsurance_Health CHECK (TypeInsurance BETWEEN 0 AND 5);
CREATE UNIQUE INDEX Tbl_Fee_DefineInsurance_Name ON Tbl_Fee_DefineInsurance (Company, NameInsurance);
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_DefineInsurance TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineInsurance', 626, 627, 628, 'Company');

-- Branches: code, city, telephone, address and the insurer's company account; a delete takes its
-- contract rows with it, so a later branch given the same code never shows them.
ALTER TABLE Tbl_Fee_DefineArmInsurance
    ADD COLUMN NoArm varchar(10) CHECK (NoArm ~ '^[0-9]*$'),
    ADD COLUMN CityCode integer,
    ADD COLUMN TeleArm varchar(12) CHECK (TeleArm ~ '^[0-9]*$'),
    ADD COLUMN AddressArm varchar(200),
    ADD COLUMN Acc_RNCompany integer,
    ADD CONSTRAINT Tbl_Fee_DefineArmInsurance_Name CHECK (btrim(NameArm) <> '' AND char_length(NameArm) <= 30);
CREATE UNIQUE INDEX Tbl_Fee_DefineArmInsurance_Place
    ON Tbl_Fee_DefineArmInsurance (Company, CodeInsurance, NameArm, coalesce(CityCode, 0));
ALTER TABLE Tbl_Fee_DefinePromiseNO
    DROP CONSTRAINT tbl_fee_definepromiseno_company_codearm_fkey,
    ADD FOREIGN KEY (Company, CodeArm) REFERENCES Tbl_Fee_DefineArmInsurance (Company, CodeArm) ON DELETE CASCADE,
    -- A contract row is text compared as a value, whatever it holds.
    ADD CONSTRAINT Tbl_Fee_DefinePromiseNO_Text CHECK (btrim(PromiseNO) <> '' AND PromiseNO = btrim(PromiseNO));
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_DefineArmInsurance, Tbl_Fee_DefinePromiseNO TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineArmInsurance', 630, 631, 632, 'Company');
-- Written with the branch: a new branch's (630) or a changed one's (631); dbo.Trg_Fee_PromiseNO_Rules asks
-- one of them, and the branch's delete (632) takes them.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefinePromiseNO', 629, 629, 629, 'Company');

-- Yearly tables: the child limit and the counterparties of the contributions.
ALTER TABLE Tbl_Fee_InsuranceTable
    ADD COLUMN ChildQtyLimit integer CHECK (ChildQtyLimit > 0),
    ADD COLUMN FormalCompanyTreatment integer,
    ADD COLUMN FormalCompanyIdle integer,
    ADD COLUMN FormalCompanyFine integer,
    ADD CONSTRAINT Tbl_Fee_InsuranceTable_Amounts CHECK (coalesce(PriceInsurance, 0) >= 0 AND coalesce(MinFee, 1) > 0);
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_InsuranceTable TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_InsuranceTable', 634, 635, 636, 'Company');

-- The rates of a year's table per insured state (a code of the FeeInsuranceCode coding); they follow the
-- table when its year changes and go with it.
CREATE TABLE Tbl_Fee_InsuranceTableDetail (
    Company integer NOT NULL,
    CodeInsurance integer NOT NULL,
    Year integer NOT NULL,
    Code integer NOT NULL,
    BossCent numeric(19,8),
    OfficerCent numeric(19,8),
    BossIdle numeric(19,8),
    OfficerIdle numeric(19,8),
    OfficerTreatment numeric(19,8),
    BossTreatment numeric(19,8),
    OfficerFine numeric(19,8),
    BossFine numeric(19,8),
    NoDisket smallint NOT NULL DEFAULT 0 CHECK (NoDisket IN (0, 1)),
    PRIMARY KEY (Company, CodeInsurance, Year, Code),
    FOREIGN KEY (Company, CodeInsurance, Year) REFERENCES Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year)
        ON UPDATE CASCADE ON DELETE CASCADE,
    CHECK (least(BossCent, OfficerCent, BossIdle, OfficerIdle, OfficerTreatment, BossTreatment, OfficerFine,
                 BossFine) >= 0
           AND greatest(BossCent, OfficerCent, BossIdle, OfficerIdle, OfficerTreatment, BossTreatment, OfficerFine,
                        BossFine) <= 100)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_InsuranceTableDetail TO tarvanel_user;
REVOKE TRUNCATE ON Tbl_Fee_InsuranceTableDetail FROM tarvanel_user, PUBLIC;
-- Rates are posted while the table is browsed, under its edit right.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_InsuranceTableDetail', 635, 635, 636, 'Company');

-- The items of the insurance file a kind reports per contribution kind, ordered, each with its expression
-- as tokens (one a line) that only the server reads, through dbo.Fun_Fee_InsuranceItemValues.
CREATE TABLE Tbl_Fee_ItemsInsurance (
    Company integer NOT NULL,
    CodeInsurance integer NOT NULL,
    ItemType smallint NOT NULL CHECK (ItemType BETWEEN 0 AND 3),
    CodeItem integer NOT NULL REFERENCES Main.Tbl_Codings (ID),
    Priority integer NOT NULL,
    FormulList text,
    FormulDesList text,
    FormulMerge text,
    PRIMARY KEY (Company, CodeInsurance, ItemType, CodeItem),
    UNIQUE (Company, CodeInsurance, ItemType, Priority),
    FOREIGN KEY (Company, CodeInsurance) REFERENCES Tbl_Fee_DefineInsurance (Company, CodeInsurance)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_ItemsInsurance TO tarvanel_user;
REVOKE TRUNCATE ON Tbl_Fee_ItemsInsurance FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_ItemsInsurance', 14051, 14052, 14053, 'Company');

-- A built list: its month, kinds, branch and contract row, number, and whether its files went out (filed).
-- One list per company, month, payslip kind, kind, branch and contract row; its number is unique in the
-- company.
CREATE TABLE Tbl_Fee_InsuranceReportHeads (
    Company integer NOT NULL,
    ReportNumber integer NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL CHECK (Month BETWEEN 1 AND 12),
    IsDifferent smallint NOT NULL DEFAULT 0 CHECK (IsDifferent IN (0, 1)),
    CodeInsurance integer NOT NULL,
    CodeArmInsurance integer NOT NULL DEFAULT 0,
    PromiseNo text NOT NULL DEFAULT '',
    Kinds integer[] NOT NULL,
    WorkPlaceNo varchar(30),
    UserID integer,
    Filed smallint NOT NULL DEFAULT 0 CHECK (Filed IN (0, 1)),
    FiledAt timestamp(0),
    PRIMARY KEY (Company, ReportNumber),
    UNIQUE (Company, Year, Month, IsDifferent, CodeInsurance, CodeArmInsurance, PromiseNo),
    FOREIGN KEY (Company, CodeInsurance) REFERENCES Tbl_Fee_DefineInsurance (Company, CodeInsurance)
);

-- One row a person of a built list. Days and amounts hold fractions while the build pro-rates them.
CREATE TABLE Tbl_Fee_InsuranceReports (
    ReportNumber integer NOT NULL,
    Company integer NOT NULL,
    UserID integer,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    IndexInsuranceType integer,
    CodeInsurance integer NOT NULL,
    CodeArmInsurance integer,
    PromiseNo text,
    WorkPlaceNo varchar(30),
    PersonelCode varchar(20) NOT NULL,
    FirstName varchar(100),
    LastName varchar(100),
    Father varchar(100),
    Certificate varchar(30),
    NationalCode varchar(20),
    InsuranceNumber varchar(20),
    Sex varchar(10),
    indexSex smallint,
    BirthDate varchar(10),
    NameIranian varchar(1),
    Post varchar(200),
    JobCode varchar(20),
    PWorkStart varchar(10),
    WorkEnd varchar(10),
    P100 numeric(19,4),
    P121 numeric(19,4),
    P104 numeric(19,4),
    mainWork numeric(19,4),
    P103 numeric(19,4),
    P101 numeric(19,4),
    A1 numeric(19,4),
    DSW_MASH numeric(19,4),
    DSW_MASH_with numeric(19,4),
    A2 numeric(19,4),
    A3 numeric(19,4),
    A4 numeric(19,4),
    P116 numeric(19,4),
    P114 numeric(19,4),
    P113 numeric(19,4),
    P117 numeric(19,4),
    P118 numeric(19,4),
    DSK_INC numeric(19,4),
    DSK_SPOUSE numeric(19,4),
    PRIMARY KEY (Company, ReportNumber, PersonelCode),
    FOREIGN KEY (Company, ReportNumber) REFERENCES Tbl_Fee_InsuranceReportHeads (Company, ReportNumber)
        ON DELETE CASCADE
);
CREATE INDEX Tbl_Fee_InsuranceReports_Month ON Tbl_Fee_InsuranceReports (Company, Year, Month);

GRANT SELECT ON Tbl_Fee_InsuranceReportHeads, Tbl_Fee_InsuranceReports TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_InsuranceReportHeads, Tbl_Fee_InsuranceReports
    FROM tarvanel_user, PUBLIC;
-- Read only to users: dbo.SP_Fee_InsuranceReports builds, dbo.SP_Fee_DeleteInsuranceReport deletes and
-- dbo.SP_Fee_FileInsuranceReport files a list, each under its right.
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_InsuranceReportHeads', 'Tbl_Fee_InsuranceReports']) AS t;

COMMENT ON TABLE Tbl_Fee_InsuranceTableDetail IS
    'Contribution rates of a yearly insurance table per insured state. Written under rights 635 and 636; frozen once the year has payslips of the kind (dbo.Trg_Fee_InsuranceTable_Rules).';
COMMENT ON TABLE Tbl_Fee_ItemsInsurance IS
    'Items of the insurance file per kind and contribution kind, with their token expressions. Written under rights 14051 to 14053 (dbo.Trg_Fee_ItemsInsurance_Rules).';
COMMENT ON TABLE Tbl_Fee_InsuranceReportHeads IS
    'Built monthly insurance lists. Written only by dbo.SP_Fee_InsuranceReports, dbo.SP_Fee_DeleteInsuranceReport and dbo.SP_Fee_FileInsuranceReport.';
COMMENT ON TABLE Tbl_Fee_InsuranceReports IS
    'Persons of the built monthly insurance lists. Written only by dbo.SP_Fee_InsuranceReports.';
