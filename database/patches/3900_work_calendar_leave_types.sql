-- The employment types' work calendars (a year's daily and monthly working time) and their leave types, with
-- their rights. A leave type's taken leave is the work record's item row V<code>, so a new leave type adds
-- no column anywhere.

SELECT Main.SP_AddRights('[[614, 613, "ايجاد", 5], [615, 613, "ويرايش", 4], [616, 613, "حذف", 4],
                           [646, 645, "ايجاد", 5], [647, 645, "ويرايش", 4], [648, 645, "حذف", 4]]'::jsonb);

ALTER TABLE Tbl_Fee_DefineWorkCalendar
    ADD COLUMN Hour smallint, ADD COLUMN Minute smallint,
    ADD COLUMN Hour1 integer, ADD COLUMN Minute1 smallint, ADD COLUMN Hour2 integer, ADD COLUMN Minute2 smallint,
    ADD COLUMN Hour3 integer, ADD COLUMN Minute3 smallint, ADD COLUMN Hour4 integer, ADD COLUMN Minute4 smallint,
    ADD COLUMN Hour5 integer, ADD COLUMN Minute5 smallint, ADD COLUMN Hour6 integer, ADD COLUMN Minute6 smallint,
    ADD COLUMN Hour7 integer, ADD COLUMN Minute7 smallint, ADD COLUMN Hour8 integer, ADD COLUMN Minute8 smallint,
    ADD COLUMN Hour9 integer, ADD COLUMN Minute9 smallint, ADD COLUMN Hour10 integer, ADD COLUMN Minute10 smallint,
    ADD COLUMN Hour11 integer, ADD COLUMN Minute11 smallint, ADD COLUMN Hour12 integer,
    ADD COLUMN Minute12 smallint, ADD COLUMN TotalHour integer, ADD COLUMN TotalMinute smallint,
    ADD CONSTRAINT Tbl_Fee_DefineWorkCalendar_Values CHECK (
        Year BETWEEN 1370 AND 9999 AND Hour BETWEEN 1 AND 24 AND Minute BETWEEN 0 AND 59
        AND Day1 BETWEEN 0 AND 31 AND Day2 BETWEEN 0 AND 31 AND Day3 BETWEEN 0 AND 31 AND Day4 BETWEEN 0 AND 31
        AND Day5 BETWEEN 0 AND 31 AND Day6 BETWEEN 0 AND 31 AND Day7 BETWEEN 0 AND 31 AND Day8 BETWEEN 0 AND 31
        AND Day9 BETWEEN 0 AND 31 AND Day10 BETWEEN 0 AND 31 AND Day11 BETWEEN 0 AND 31
        AND Day12 BETWEEN 0 AND 31
        AND least(Hour1, Hour2, Hour3, Hour4, Hour5, Hour6, Hour7, Hour8, Hour9, Hour10, Hour11, Hour12,
                  TotalHour) >= 0
        AND least(Minute1, Minute2, Minute3, Minute4, Minute5, Minute6, Minute7, Minute8, Minute9, Minute10,
                  Minute11, Minute12, TotalMinute) >= 0
        AND greatest(Minute1, Minute2, Minute3, Minute4, Minute5, Minute6, Minute7, Minute8, Minute9, Minute10,
                     Minute11, Minute12, TotalMinute) <= 59) NOT VALID;

CREATE TABLE Tbl_Fee_DefineVacation (
    Company integer NOT NULL,
    EmployeeCode integer NOT NULL,
    TypeVacation smallint NOT NULL CHECK (TypeVacation BETWEEN 0 AND 2),
    -- The code is the kind's, so a leave code means one kind in every employment type and every year.
    CodeVacation smallint NOT NULL,
    LatinVacation varchar(12) NOT NULL,
    FarsiVacation varchar(50) NOT NULL,
    DayMonth smallint NOT NULL DEFAULT 0 CHECK (DayMonth BETWEEN 0 AND 31),
    HourMonth smallint NOT NULL DEFAULT 0 CHECK (HourMonth BETWEEN 0 AND 23),
    MinuteMonth smallint NOT NULL DEFAULT 0 CHECK (MinuteMonth BETWEEN 0 AND 59),
    Transfer smallint NOT NULL DEFAULT 1 CHECK (Transfer IN (0, 1)),
    DayT smallint NOT NULL DEFAULT 0 CHECK (DayT BETWEEN 0 AND 31),
    HourT smallint NOT NULL DEFAULT 0 CHECK (HourT BETWEEN 0 AND 23),
    MinuteT smallint NOT NULL DEFAULT 0 CHECK (MinuteT BETWEEN 0 AND 59),
    ON_OFF smallint NOT NULL DEFAULT 1 CHECK (ON_OFF IN (0, 1)),
    HolyDay smallint NOT NULL DEFAULT 0 CHECK (HolyDay IN (0, 1)),
    PreUse smallint NOT NULL DEFAULT 1 CHECK (PreUse IN (0, 1)),
    BuyVacation smallint NOT NULL DEFAULT 1 CHECK (BuyVacation IN (0, 1)),
    ViewInFish smallint NOT NULL DEFAULT 1 CHECK (ViewInFish IN (0, 1)),
    PRIMARY KEY (Company, EmployeeCode, TypeVacation),
    FOREIGN KEY (Company, EmployeeCode) REFERENCES Tbl_Fee_DefineEmployeeType (Company, EmployeeCode),
    CONSTRAINT Tbl_Fee_DefineVacation_Code CHECK (CodeVacation = TypeVacation + 1
                                                  AND LatinVacation = 'V' || CodeVacation),
    CONSTRAINT Tbl_Fee_DefineVacation_Ceiling CHECK (DayMonth + HourMonth + MinuteMonth > 0),
    CONSTRAINT Tbl_Fee_DefineVacation_Carried CHECK (Transfer = 1 OR DayT + HourT + MinuteT > 0)
);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_DefineWorkCalendar, Tbl_Fee_DefineVacation TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineWorkCalendar', 614, 615, 616, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineVacation', 646, 647, 648, 'Company');

-- A person's monthly work record: the month, the employment type and the decree it was worked under (its amounts are
-- item rows of Tbl_Fee_MonthInfoItems). Leave bought back or paid, and service days accrued and paid, per
-- person and month. The leave and service-year cards, rebuilt by the server for a person.
CREATE TABLE Tbl_Fee_MonthInfo (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL CHECK (Month BETWEEN 1 AND 12),
    EmployeeCode integer NOT NULL,
    FiatCode integer,
    PRIMARY KEY (Company, PersonelCode, Year, Month)
);
CREATE TABLE Tbl_Fee_BuyVacation (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    IndexKind smallint NOT NULL,
    BuyVacation numeric NOT NULL DEFAULT 0,
    EmployeeCode integer,
    PRIMARY KEY (Company, PersonelCode, Year, Month, IndexKind)
);
CREATE TABLE Tbl_Fee_BuyYears (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    IndexKind smallint NOT NULL,
    BuyYears numeric NOT NULL DEFAULT 0,
    SaveYears numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, PersonelCode, Year, Month, IndexKind)
);
-- Minutes; the opening row is month 0 of year 0.
CREATE TABLE Tbl_Fee_TempVactory (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    DayinMonth numeric NOT NULL DEFAULT 0,
    MonthDay integer NOT NULL DEFAULT 0,
    MonthVactory numeric NOT NULL DEFAULT 0,
    MonthUsed numeric NOT NULL DEFAULT 0,
    SaveVactory numeric NOT NULL DEFAULT 0,
    Remain numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, PersonelCode, Year, Month)
);
-- Days; rials where priced.
CREATE TABLE Tbl_Fee_TempYears (
    Company integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    BuyYears numeric NOT NULL DEFAULT 0,
    SaveYears numeric NOT NULL DEFAULT 0,
    PriceBuyYears numeric,
    PriceSaveYears numeric,
    Remain numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, PersonelCode, Year, Month)
);

-- Read only to users: the monthly work, the payments and the server's balance functions write them.
GRANT SELECT ON Tbl_Fee_MonthInfo, Tbl_Fee_BuyVacation, Tbl_Fee_BuyYears, Tbl_Fee_TempVactory, Tbl_Fee_TempYears
    TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_MonthInfo, Tbl_Fee_BuyVacation, Tbl_Fee_BuyYears,
    Tbl_Fee_TempVactory, Tbl_Fee_TempYears FROM tarvanel_user, PUBLIC;
-- The catalogue names the right of the work that writes each all the same (the work record, the leave and
-- the service-year reserves), so no user write passes even if one were granted.
SELECT Main.SP_ProtectTable('dbo', t.name, t.right_no, t.right_no, t.right_no, 'Company')
  FROM (VALUES ('Tbl_Fee_MonthInfo', 697), ('Tbl_Fee_BuyVacation', 739), ('Tbl_Fee_BuyYears', 737))
       AS t(name, right_no);
-- The cards are rebuilt by the balance functions for any payroll user, whose writes the catalogue's right
-- would refuse: no right is named, and no user holds a write grant on them (tst_serverrights holds it).
SELECT Main.SP_ProtectTable('dbo', t, NULL, NULL, NULL, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_TempVactory', 'Tbl_Fee_TempYears']) AS t;
