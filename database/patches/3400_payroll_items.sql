-- The payroll's salary items, employment types and the items' dated settings per insurance and employment
-- type, with their rights; the per-item amounts of decrees, work records and payslips as long tables (one
-- row per item), so that an item a user adds or deletes adds or deletes rows, never columns.

SELECT Main.SP_AddRights('[[758, 649, "تعريف عوامل پرونده اي", null],
                           [651, 650, "ايجاد", 5], [652, 650, "ويرايش", 4], [653, 650, "حذف", 4],
                           [655, 654, "تغییر خصوصیات عوامل حقوقی", 4], [656, 654, "فرمول محاسباتي", 4],
                           [658, 654, "اولويت نمايش در احکام", 4], [659, 654, "نمايش در اطلاعات ماهانه", 4],
                           [660, 654, "اولويت نمايش در فيش حقوقي", 4], [661, 654, "اولويت محاسبه عوامل", 4],
                           [733, 654, "آخرین تغییرات عوامل", null],
                           [610, 609, "ايجاد", 5], [611, 609, "ويرايش", 4], [612, 609, "حذف", 4],
                           [613, 609, "جدول تقويم کاري", null], [617, 609, "جداول ماليات", null],
                           [621, 609, "مالیات درصدی", null]]'::jsonb);

-- Salary items. The column name and the formula operand follow from the code, so the server writes them.
ALTER TABLE Tbl_Fee_BehoofMaster
    ADD COLUMN IF NOT EXISTS EnglishBehoof varchar(50),
    ADD COLUMN IF NOT EXISTS Param varchar(20),
    ADD COLUMN IF NOT EXISTS ListType smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS LinkedCodingTable integer,
    ADD CONSTRAINT Tbl_Fee_BehoofMaster_Code CHECK (BehoofCode BETWEEN 1 AND 255),
    ADD CONSTRAINT Tbl_Fee_BehoofMaster_Kinds CHECK (AgentTypeIndex BETWEEN 0 AND 2 AND BehoofTypeIndex BETWEEN 0 AND 3
                                                     AND INTypeIndex BETWEEN 0 AND 13 AND ListType IN (0, 1));

-- Employment types.
ALTER TABLE Tbl_Fee_DefineEmployeeType
    ADD COLUMN IF NOT EXISTS IndexEmployee integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS TypeEmployee integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Tax smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS FiatIssueType integer NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS PathFile text,
    ADD COLUMN IF NOT EXISTS GroupFiatPath text,
    ADD CONSTRAINT Tbl_Fee_DefineEmployeeType_Kinds CHECK (IndexEmployee BETWEEN 0 AND 5 AND TypeEmployee BETWEEN 0 AND 12
                                                          AND Tax IN (0, 1) AND FiatIssueType IN (0, 1));
CREATE UNIQUE INDEX IF NOT EXISTS UX_Fee_DefineEmployeeType_Name
    ON Tbl_Fee_DefineEmployeeType (Company, btrim(EmployeeName));

-- The company's insurances (their window comes with the insurance subsystem, which adds the rest).
CREATE TABLE IF NOT EXISTS Tbl_Fee_DefineInsurance (
    Company integer NOT NULL,
    CodeInsurance integer NOT NULL,
    NameInsurance varchar(100) NOT NULL,
    WorkPlaceNO varchar(30),
    IndexKind integer,
    DisketListItems text,
    TypeInsurance integer,
    PRIMARY KEY (Company, CodeInsurance)
);

-- The settings of an item for an employment type and insurance, dated: those of the row with the greatest
-- FromDate not after a date are in force on it.
CREATE TABLE Tbl_Fee_BehoofDetail (
    Company integer NOT NULL,
    BehoofCode integer NOT NULL,
    EmployeeCode integer NOT NULL,
    CodeInsurance integer NOT NULL,
    FromDate varchar(10) NOT NULL DEFAULT '1370/01/01' CHECK (FromDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    FormViewNO smallint,
    CalculateNO smallint NOT NULL DEFAULT -1,
    FishViewNO smallint,
    ON_OFF smallint NOT NULL DEFAULT 1,
    FishView smallint NOT NULL DEFAULT 0,
    DayCounter smallint NOT NULL DEFAULT 0,
    Insurancable smallint NOT NULL DEFAULT 0,
    Taxable smallint NOT NULL DEFAULT 0,
    Sumable smallint NOT NULL DEFAULT 0,
    Subable smallint NOT NULL DEFAULT 0,
    Aggregation smallint NOT NULL DEFAULT 0,
    FormulList text,
    FormulDesList text,
    FormulMerge text,
    FormulCeil text,
    FormulCeilDes text,
    FormulCeilMerge text,
    FiatView smallint NOT NULL DEFAULT 0,
    FiatPrintView smallint NOT NULL DEFAULT 0,
    HasCoef smallint NOT NULL DEFAULT 0,
    AggregationScore smallint NOT NULL DEFAULT 0,
    FixCostProject smallint NOT NULL DEFAULT 0,
    IncomeNo smallint NOT NULL DEFAULT 0,
    Timeshit smallint NOT NULL DEFAULT 0,
    SelectAccount smallint NOT NULL DEFAULT 0,
    NotCash smallint NOT NULL DEFAULT 0,
    Depository smallint NOT NULL DEFAULT 0,
    SumFishNoView smallint NOT NULL DEFAULT 0,
    YearsBase smallint,
    Marriage smallint,
    ChangeIndex integer,
    ChangeDate timestamp(3),
    ChangeUser text,
    PRIMARY KEY (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate),
    FOREIGN KEY (Company, BehoofCode) REFERENCES Tbl_Fee_BehoofMaster (Company, BehoofCode),
    FOREIGN KEY (Company, EmployeeCode) REFERENCES Tbl_Fee_DefineEmployeeType (Company, EmployeeCode),
    FOREIGN KEY (Company, CodeInsurance) REFERENCES Tbl_Fee_DefineInsurance (Company, CodeInsurance)
);
CREATE INDEX Tbl_Fee_BehoofDetail_Pair ON Tbl_Fee_BehoofDetail (Company, EmployeeCode, CodeInsurance);

-- The payslip rows' fixed columns (the fiscal-year switch reads the table already).
ALTER TABLE Tbl_Fee_MonthFee
    ADD COLUMN IF NOT EXISTS PersonelCode varchar(20),
    ADD COLUMN IF NOT EXISTS Year smallint,
    ADD COLUMN IF NOT EXISTS Month smallint,
    ADD COLUMN IF NOT EXISTS OrderCode smallint,
    ADD COLUMN IF NOT EXISTS PayDate varchar(10),
    ADD COLUMN IF NOT EXISTS AdvertNo integer,
    ADD COLUMN IF NOT EXISTS CodeTax integer,
    ADD COLUMN IF NOT EXISTS FiatCode integer,
    ADD COLUMN IF NOT EXISTS EmployeeCode integer,
    ADD COLUMN IF NOT EXISTS CodeInsurance integer,
    ADD COLUMN IF NOT EXISTS ISFee smallint,
    ADD COLUMN IF NOT EXISTS SumAdd numeric(19,4),
    ADD COLUMN IF NOT EXISTS SumUnder numeric(19,4),
    ADD COLUMN IF NOT EXISTS Pay numeric(19,4),
    ADD COLUMN IF NOT EXISTS PayType integer;
CREATE UNIQUE INDEX IF NOT EXISTS UX_Fee_MonthFee_Row ON Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode);

-- The per-item amounts, one row per item name (P<code>, PA<code>, HP/SP<code>, V, L, LD, C, D, DE, DM, DD
-- <code>): a number, or the text of a days-hours-minutes or list value. A row that is missing reads as the
-- item's initial value (dbo.Fun_Fee_ItemColumns).
CREATE TABLE Tbl_Fee_FiatItems (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    FiatCode integer NOT NULL,
    ItemName varchar(12) NOT NULL CHECK (ItemName ~ '^(P|PA|HP|SP|V|L|LD|C|D|DE|DM|DD)[0-9]+$'),
    Amount numeric,
    TextValue varchar(30),
    PRIMARY KEY (Company, PersonelCode, FiatCode, ItemName)
);
CREATE TABLE Tbl_Fee_TempFiatItems (LIKE Tbl_Fee_FiatItems INCLUDING ALL);
CREATE TABLE Tbl_Fee_MonthInfoItems (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    ItemName varchar(12) NOT NULL CHECK (ItemName ~ '^(P|PA|HP|SP|V|L|LD|C|D|DE|DM|DD)[0-9]+$'),
    Amount numeric,
    TextValue varchar(30),
    PRIMARY KEY (Company, PersonelCode, Year, Month, ItemName)
);
-- A payslip's rows are told apart by OrderCode too, so a supplementary payslip (month + 100) keeps its own.
CREATE TABLE Tbl_Fee_MonthFeeItems (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    OrderCode smallint NOT NULL DEFAULT 0,
    ItemName varchar(12) NOT NULL CHECK (ItemName ~ '^(P|PA|HP|SP|V|L|LD|C|D|DE|DM|DD)[0-9]+$'),
    Amount numeric,
    TextValue varchar(30),
    PRIMARY KEY (Company, PersonelCode, Year, Month, OrderCode, ItemName)
);
CREATE INDEX Tbl_Fee_FiatItems_Item ON Tbl_Fee_FiatItems (Company, ItemName);
CREATE INDEX Tbl_Fee_TempFiatItems_Item ON Tbl_Fee_TempFiatItems (Company, ItemName);
CREATE INDEX Tbl_Fee_MonthInfoItems_Item ON Tbl_Fee_MonthInfoItems (Company, ItemName);
CREATE INDEX Tbl_Fee_MonthFeeItems_Item ON Tbl_Fee_MonthFeeItems (Company, ItemName);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_BehoofMaster, Tbl_Fee_DefineEmployeeType, Tbl_Fee_BehoofDetail
    TO tarvanel_user;
GRANT SELECT ON Tbl_Fee_DefineInsurance, Tbl_Fee_FiatItems, Tbl_Fee_TempFiatItems, Tbl_Fee_MonthInfoItems,
    Tbl_Fee_MonthFeeItems TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_BehoofMaster', 651, 652, 653, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineEmployeeType', 610, 611, 612, 'Company');
-- An update's right depends on the columns it changes (dbo.Trg_Fee_BehoofDetail_Rules).
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_BehoofDetail', 654, NULL, 654, 'Company');
-- Read only to users (no right names a write): their windows and runs write them through definer functions.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_DefineInsurance, Tbl_Fee_FiatItems, Tbl_Fee_TempFiatItems,
    Tbl_Fee_MonthInfoItems, Tbl_Fee_MonthFeeItems, Tbl_Fee_MonthFee FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_DefineInsurance', 'Tbl_Fee_FiatItems', 'Tbl_Fee_TempFiatItems',
                    'Tbl_Fee_MonthInfoItems', 'Tbl_Fee_MonthFeeItems', 'Tbl_Fee_MonthFee']) AS t;

-- A new installation's company uses the payroll module it ships.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowSalaryFee SET DEFAULT 1;
