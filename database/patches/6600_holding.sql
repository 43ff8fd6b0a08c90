-- The holding statements: the companies of a holding (main companies among the shareholder companies, the
-- subsidiaries under them), the persons who represent holders, shareholdings, company groups, which users
-- see which company, the statement template tree and the cash-flow tree, company statements with their
-- copy of the tree and the amounts typed against it, ratio groups and ratios (the holding's and the
-- statement designer's), and the auditors' and inspectors' reports.
--
-- A company of the holding is named by one key: a subsidiary by its RecNo, a main company by 10000000 plus
-- its RecNo; both RecNo ranges stay below 10000000 and every stored key names a company that exists
-- (Fin.Trg_Fin_CompanyKey). Statements, their items and amounts and the auditors' reports are seen and
-- written by a user's role only for the companies the access table opens to that user (row security).
CREATE SCHEMA IF NOT EXISTS Fin;
GRANT USAGE ON SCHEMA Fin TO tarvanel_user;

SELECT Main.SP_AddRights('[
    [5000, 0, "اطلاعات پایه مجامع", null], [5017, 0, "صورت مالی مجامع", null], [5038, 0, "گزارشات مجامع", null],
    [5002, 5001, "اضافه", 4], [5003, 5001, "ویرایش", 4], [5004, 5001, "حذف", 4],
    [5053, 5001, "نمایندگان", null], [5054, 5053, "اضافه", 4], [5055, 5053, "ویرایش", 4], [5056, 5053, "حذف", 4],
    [5006, 5005, "اضافه", 4], [5007, 5005, "ویرایش", 4], [5008, 5005, "حذف", 4],
    [5015, 5005, "سهامداران", null], [5046, 5015, "اضافه", 4], [5047, 5015, "ویرایش", 4], [5048, 5015, "حذف", 4],
    [5049, 5015, "شرکتهای سهامدار", null], [5050, 5049, "اضافه", 4], [5051, 5049, "ویرایش", 4], [5052, 5049, "حذف", 4],
    [5010, 5009, "اضافه", 4], [5011, 5009, "ویرایش", 4], [5012, 5009, "حذف", 4],
    [5057, 5009, "شرکتهای عضو", null], [5058, 5057, "اضافه", 4], [5059, 5057, "حذف", 4],
    [5014, 5013, "اضافه", 4], [5016, 5013, "حذف", 4],
    [5019, 5018, "جدید", 4], [5020, 5018, "ویرایش", 4], [5021, 5018, "حذف", 4], [5031, 5018, "ساختار پیش فرض", 4],
    [5023, 5022, "جدید", 4], [5024, 5022, "ویرایش", 4], [5025, 5022, "حذف", 4],
    [5060, 5022, "نسبتها", null], [5061, 5060, "جدید", 4], [5062, 5060, "ویرایش", 4], [5063, 5060, "حذف", 4],
    [5027, 5026, "جدید", 4], [5028, 5026, "ویرایش", 4], [5029, 5026, "حذف", 4],
    [5064, 5026, "ریز ساختار صورت مالی", null], [5066, 5064, "ویرایش", 4], [5067, 5064, "حذف", 4],
    [5068, 5064, "واکشی از ساختار پیش فرض", 4],
    [5032, 5030, "ویرایش", 4], [5033, 5030, "حذف", 4],
    [5035, 5034, "اضافه", 4], [5036, 5034, "ویرایش", 4], [5037, 5034, "حذف", 4],
    [5069, 5034, "بندهای حسابرس و بازرس", null], [5070, 5069, "اضافه", 4], [5071, 5069, "ویرایش", 4],
    [5072, 5069, "حذف", 4],
    [5073, 5069, "انواع بندهای حسابرس و بازرس", null], [5074, 5073, "اضافه", 4], [5075, 5073, "ویرایش", 4],
    [5076, 5073, "حذف", 4],
    [5040, 5039, "اخذ گزارش", 4], [5041, 5039, "ویرایش گزارش", 4],
    [5044, 5043, "اخذ گزارش", 4], [5045, 5043, "ویرایش گزارش", 4]]');

-- Companies that hold shares; the main companies of the holding are those with isParentCompany = 1.
CREATE TABLE Fin.Tbl_ShareHolderCompanies (
    RecNo integer PRIMARY KEY CHECK (RecNo BETWEEN 1 AND 9999999),
    CompanyName varchar(250) NOT NULL CHECK (btrim(CompanyName) <> ''),
    Address varchar(800),
    PhoneNumbers varchar(500),
    isParentCompany smallint NOT NULL DEFAULT 0 CHECK (isParentCompany IN (0, 1)),
    StartFiscalYearMonth integer NOT NULL DEFAULT 1 CHECK (StartFiscalYearMonth BETWEEN 1 AND 12)
);

-- The subsidiaries, each under one main company. The key scheme needs every RecNo below 10000000.
CREATE TABLE Fin.Tbl_MainCompanies (
    RecNo integer PRIMARY KEY CHECK (RecNo BETWEEN 1 AND 9999999),
    CompanyName varchar(200) NOT NULL CHECK (btrim(CompanyName) <> ''),
    StartFiscalYearMonth integer NOT NULL DEFAULT 1 CHECK (StartFiscalYearMonth BETWEEN 1 AND 12),
    RefParentCompany integer NOT NULL REFERENCES Fin.Tbl_ShareHolderCompanies (RecNo)
);
CREATE INDEX Tbl_MainCompanies_Parent ON Fin.Tbl_MainCompanies (RefParentCompany);

CREATE TABLE Fin.Tbl_ShareHolderPersons (
    RecNo integer PRIMARY KEY,
    FirstName varchar(25) NOT NULL CHECK (btrim(FirstName) <> ''),
    Lastname varchar(30) NOT NULL CHECK (btrim(Lastname) <> ''),
    RefShareHolderCompany integer REFERENCES Fin.Tbl_ShareHolderCompanies (RecNo) ON DELETE CASCADE
);

-- Direct holdings of a subsidiary. The active ones of a subsidiary add up to at most 100 per cent
-- (Fin.Trg_Fin_AllowanceMember, under the subsidiary's row lock).
CREATE TABLE Fin.Tbl_AllowanceMember (
    RecNo integer PRIMARY KEY,
    RefMainCompany integer NOT NULL REFERENCES Fin.Tbl_MainCompanies (RecNo) ON DELETE CASCADE,
    RefShareHolderCompany integer NOT NULL REFERENCES Fin.Tbl_ShareHolderCompanies (RecNo),
    AllowancePercent numeric(19,8) NOT NULL CHECK (AllowancePercent > 0 AND AllowancePercent <= 100),
    MemberanceDate char(10),
    AllowanceCount bigint NOT NULL DEFAULT 0 CHECK (AllowanceCount >= 0),
    AllowanceCountV bigint NOT NULL DEFAULT 0 CHECK (AllowanceCountV >= 0),
    RefShareHolderPerson integer REFERENCES Fin.Tbl_ShareHolderPersons (RecNo),
    WorkStartDate char(10),
    FiatNumber varchar(50),
    IsTask smallint NOT NULL DEFAULT 0 CHECK (IsTask IN (0, 1)),
    Post_Manager smallint NOT NULL DEFAULT 0 CHECK (Post_Manager IN (0, 1)),
    Post_ViceChairman smallint NOT NULL DEFAULT 0 CHECK (Post_ViceChairman IN (0, 1)),
    Post_BoardDirector smallint NOT NULL DEFAULT 0 CHECK (Post_BoardDirector IN (0, 1)),
    Post_BoardMember smallint NOT NULL DEFAULT 0 CHECK (Post_BoardMember IN (0, 1)),
    Inactive smallint NOT NULL DEFAULT 0 CHECK (Inactive IN (0, 1)),
    ActionDate char(10)
);
CREATE INDEX Tbl_AllowanceMember_Company ON Fin.Tbl_AllowanceMember (RefMainCompany);
CREATE INDEX Tbl_AllowanceMember_Holder ON Fin.Tbl_AllowanceMember (RefShareHolderCompany);
CREATE INDEX Tbl_AllowanceMember_Person ON Fin.Tbl_AllowanceMember (RefShareHolderPerson);

CREATE TABLE Fin.Tbl_CompanyGroups (
    RecNo integer PRIMARY KEY,
    GroupName varchar(100) NOT NULL CHECK (btrim(GroupName) <> '')
);
CREATE TABLE Fin.Tbl_GroupMembers (
    RecNo integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    RefCompanyGroup integer NOT NULL REFERENCES Fin.Tbl_CompanyGroups (RecNo),
    RefMainCompany integer NOT NULL REFERENCES Fin.Tbl_MainCompanies (RecNo) ON DELETE CASCADE,
    MemberanceDate char(10),
    UNIQUE (RefCompanyGroup, RefMainCompany)
);

-- Which user of which system company sees which company of the holding; one row per the three.
CREATE TABLE Fin.Tbl_UserCompanyAccess (
    RefUser integer NOT NULL,
    Company integer NOT NULL,
    RefMainCompany integer NOT NULL CHECK (RefMainCompany BETWEEN 1 AND 9999999
                                           OR RefMainCompany BETWEEN 10000001 AND 19999999),
    PRIMARY KEY (RefMainCompany, RefUser, Company)
);
CREATE INDEX Tbl_UserCompanyAccess_User ON Fin.Tbl_UserCompanyAccess (RefUser, Company);

-- The statement template tree; the cash-flow classification tree has the same columns, its RefData a cash
-- category (1..16) instead of another node.
CREATE TABLE Fin.Tbl_ReportTemplate (
    RecNo integer PRIMARY KEY,
    Company integer NOT NULL,
    Title varchar(1000) NOT NULL CHECK (btrim(Title) <> ''),
    RefParent integer REFERENCES Fin.Tbl_ReportTemplate (RecNo),
    ListOrder integer NOT NULL DEFAULT 1,
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    TitleVisible smallint NOT NULL DEFAULT 1 CHECK (TitleVisible IN (0, 1)),
    HasManualData smallint NOT NULL DEFAULT 0 CHECK (HasManualData IN (0, 1)),
    HasData smallint NOT NULL DEFAULT 0 CHECK (HasData IN (0, 1)),
    SummaryType smallint NOT NULL DEFAULT 0 CHECK (SummaryType IN (0, 1)),
    SummaryTitle varchar(500),
    SummaryTitleVisible smallint NOT NULL DEFAULT 0 CHECK (SummaryTitleVisible IN (0, 1)),
    HasSummaryUnderline smallint NOT NULL DEFAULT 0 CHECK (HasSummaryUnderline IN (0, 1)),
    isNegative smallint CHECK (isNegative IN (0, 1)),
    PrevIsNegative smallint CHECK (PrevIsNegative IN (0, 1)),
    isNote smallint NOT NULL DEFAULT 0 CHECK (isNote IN (0, 1)),
    RefData integer REFERENCES Fin.Tbl_ReportTemplate (RecNo) ON DELETE SET NULL,
    CHECK (RefParent IS NULL OR RefParent <> RecNo),
    CHECK (RefData IS NULL OR RefData <> RecNo)
);
CREATE INDEX Tbl_ReportTemplate_Parent ON Fin.Tbl_ReportTemplate (RefParent);

CREATE TABLE dbo.Tbl_Cash_ReportTemplate (
    RecNo integer PRIMARY KEY,
    Company integer NOT NULL,
    Title varchar(1000) NOT NULL CHECK (btrim(Title) <> ''),
    RefParent integer REFERENCES dbo.Tbl_Cash_ReportTemplate (RecNo),
    ListOrder integer NOT NULL DEFAULT 1,
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    TitleVisible smallint NOT NULL DEFAULT 1 CHECK (TitleVisible IN (0, 1)),
    HasManualData smallint NOT NULL DEFAULT 0 CHECK (HasManualData IN (0, 1)),
    HasData smallint NOT NULL DEFAULT 0 CHECK (HasData IN (0, 1)),
    SummaryType smallint NOT NULL DEFAULT 0 CHECK (SummaryType IN (0, 1)),
    SummaryTitle varchar(500),
    SummaryTitleVisible smallint NOT NULL DEFAULT 0 CHECK (SummaryTitleVisible IN (0, 1)),
    HasSummaryUnderline smallint NOT NULL DEFAULT 0 CHECK (HasSummaryUnderline IN (0, 1)),
    isNegative smallint CHECK (isNegative IN (0, 1)),
    PrevIsNegative smallint CHECK (PrevIsNegative IN (0, 1)),
    isNote smallint NOT NULL DEFAULT 0 CHECK (isNote IN (0, 1)),
    RefData integer CHECK (RefData BETWEEN 1 AND 16),
    CHECK (RefParent IS NULL OR RefParent <> RecNo)
);
CREATE INDEX Tbl_Cash_ReportTemplate_Parent ON dbo.Tbl_Cash_ReportTemplate (RefParent);

-- A statement of one company of the holding for one period; its items and amounts go with it.
CREATE TABLE Fin.Tbl_Report (
    RecNo integer PRIMARY KEY,
    RefMainCompany integer NOT NULL,
    Name varchar(500) NOT NULL CHECK (btrim(Name) <> ''),
    FiscalYear integer NOT NULL CHECK (FiscalYear BETWEEN 1300 AND 9999),
    PeriodType smallint NOT NULL DEFAULT 3 CHECK (PeriodType BETWEEN 0 AND 3),
    StartPeriodDate char(10) NOT NULL,
    EndPeriodDate char(10) NOT NULL,
    PrevFiscalYear integer,
    PrevStartPeriodDate char(10),
    PrevEndPeriodDate char(10),
    baseType smallint NOT NULL DEFAULT 1 CHECK (baseType BETWEEN 0 AND 2)
);
CREATE INDEX Tbl_Report_Company ON Fin.Tbl_Report (RefMainCompany, FiscalYear, PeriodType);

-- A statement's copy of the template; it belongs to the statement's company of the holding, whose access
-- rows hold it (no system company of its own).
CREATE TABLE Fin.Tbl_ReportItems (
    RecNo integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    RefReport integer NOT NULL REFERENCES Fin.Tbl_Report (RecNo) ON DELETE CASCADE,
    RefTemplate integer NOT NULL,
    RefParent integer,
    RefData integer,
    Title varchar(1000) NOT NULL,
    ListOrder integer NOT NULL DEFAULT 1,
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    TitleVisible smallint NOT NULL DEFAULT 1 CHECK (TitleVisible IN (0, 1)),
    HasManualData smallint NOT NULL DEFAULT 0 CHECK (HasManualData IN (0, 1)),
    HasData smallint NOT NULL DEFAULT 0 CHECK (HasData IN (0, 1)),
    SummaryType smallint NOT NULL DEFAULT 0 CHECK (SummaryType IN (0, 1)),
    SummaryTitle varchar(500),
    SummaryTitleVisible smallint NOT NULL DEFAULT 0 CHECK (SummaryTitleVisible IN (0, 1)),
    HasSummaryUnderline smallint NOT NULL DEFAULT 0 CHECK (HasSummaryUnderline IN (0, 1)),
    isNegative smallint CHECK (isNegative IN (0, 1)),
    PrevIsNegative smallint CHECK (PrevIsNegative IN (0, 1)),
    isNote smallint NOT NULL DEFAULT 0 CHECK (isNote IN (0, 1)),
    UNIQUE (RefReport, RefTemplate)
);
CREATE INDEX Tbl_ReportItems_Parent ON Fin.Tbl_ReportItems (RefReport, RefParent);

-- Amounts in the statement's unit, whole numbers; at most one row an item.
CREATE TABLE Fin.Tbl_ReportData (
    RefReportItem integer PRIMARY KEY REFERENCES Fin.Tbl_ReportItems (RecNo) ON DELETE CASCADE,
    Value numeric(19,0),
    PrevValue numeric(19,0)
);

CREATE TABLE Fin.Tbl_RatioGroups (
    RecNo integer PRIMARY KEY,
    Title varchar(200) NOT NULL CHECK (btrim(Title) <> '')
);
CREATE TABLE Fin.Tbl_Ratios (
    RecNo integer PRIMARY KEY,
    RefRatioGroup integer NOT NULL REFERENCES Fin.Tbl_RatioGroups (RecNo),
    Title varchar(250) NOT NULL CHECK (btrim(Title) <> ''),
    Formula text NOT NULL CHECK (btrim(Formula) <> ''),
    FormulaPrevYear text,
    FromYear integer
);
-- The statement designer's own ratio groups and ratios, kept apart from the holding's.
CREATE TABLE dbo.Fin_RatioGroups (
    RecNo integer PRIMARY KEY,
    Title varchar(200) NOT NULL CHECK (btrim(Title) <> '')
);
CREATE TABLE dbo.Fin_Ratios (
    RecNo integer PRIMARY KEY,
    RefRatioGroup integer NOT NULL REFERENCES dbo.Fin_RatioGroups (RecNo),
    Title varchar(250) NOT NULL CHECK (btrim(Title) <> ''),
    Formula text NOT NULL CHECK (btrim(Formula) <> ''),
    FormulaPrevYear text,
    FromYear integer
);

CREATE TABLE Fin.Tbl_InspectorTypes (
    RecNo integer PRIMARY KEY,
    InspType smallint NOT NULL DEFAULT 0,
    Title varchar(250) NOT NULL CHECK (btrim(Title) <> '')
);
CREATE TABLE Fin.Tbl_HeadInspector (
    RecNo integer PRIMARY KEY,
    RefMainCompany integer NOT NULL,
    FiscalYear integer NOT NULL CHECK (FiscalYear BETWEEN 1300 AND 9999),
    HeldDate char(10),
    ResultDes varchar(800),
    RefReport integer NOT NULL REFERENCES Fin.Tbl_Report (RecNo),
    RefInspectorType integer NOT NULL REFERENCES Fin.Tbl_InspectorTypes (RecNo),
    UNIQUE (RefMainCompany, FiscalYear, RefReport)
);
CREATE TABLE Fin.Tbl_DetailInspector (
    RecNo integer PRIMARY KEY,
    RefRecNo integer NOT NULL REFERENCES Fin.Tbl_HeadInspector (RecNo),
    RefInspectorType smallint NOT NULL CHECK (RefInspectorType IN (0, 1)),
    Description varchar(2000) NOT NULL CHECK (btrim(Description) <> ''),
    IsImportant smallint NOT NULL DEFAULT 0 CHECK (IsImportant IN (0, 1)),
    UNIQUE (RefRecNo, RefInspectorType, Description)
);

-- Report parameters of a session's holding report (the pivot source reads them): one row of the session.
-- Parameters choose what is shown; which companies a user may see is the row security's, not theirs.

GRANT SELECT, INSERT, UPDATE, DELETE ON Fin.Tbl_ShareHolderCompanies, Fin.Tbl_MainCompanies,
    Fin.Tbl_ShareHolderPersons, Fin.Tbl_AllowanceMember, Fin.Tbl_CompanyGroups, Fin.Tbl_ReportTemplate,
    dbo.Tbl_Cash_ReportTemplate, Fin.Tbl_Report, Fin.Tbl_ReportItems, Fin.Tbl_ReportData, Fin.Tbl_RatioGroups,
    Fin.Tbl_Ratios, dbo.Fin_RatioGroups, dbo.Fin_Ratios, Fin.Tbl_InspectorTypes, Fin.Tbl_HeadInspector,
    Fin.Tbl_DetailInspector TO tarvanel_user;
GRANT SELECT, INSERT, DELETE ON Fin.Tbl_GroupMembers, Fin.Tbl_UserCompanyAccess TO tarvanel_user;
GRANT USAGE ON SEQUENCE Fin.tbl_groupmembers_recno_seq, Fin.tbl_reportitems_recno_seq TO tarvanel_user;

SELECT Main.SP_ProtectTable('Fin', 'Tbl_MainCompanies', 5006, 5007, 5008, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_ShareHolderPersons', 5054, 5055, 5056, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_AllowanceMember', 5046, 5047, 5048, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_CompanyGroups', 5010, 5011, 5012, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_GroupMembers', 5058, 5058, 5059, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_UserCompanyAccess', 5014, 5014, 5016, 'Company', true);
-- Each company keeps its own template and cash-flow tree.
SELECT Main.SP_ProtectTable('Fin', 'Tbl_ReportTemplate', 5019, 5020, 5021, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Cash_ReportTemplate', 5019, 5020, 5021, 'Company');
SELECT Main.SP_ProtectTable('Fin', 'Tbl_Report', 5027, 5028, 5029, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_ReportItems', 5068, 5066, 5067, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_ReportData', 5032, 5032, 5033, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_RatioGroups', 5023, 5024, 5025, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_Ratios', 5061, 5062, 5063, NULL);
SELECT Main.SP_ProtectTable('dbo', 'Fin_RatioGroups', 5023, 5024, 5025, NULL);
SELECT Main.SP_ProtectTable('dbo', 'Fin_Ratios', 5061, 5062, 5063, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_InspectorTypes', 5074, 5075, 5076, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_HeadInspector', 5035, 5036, 5037, NULL);
SELECT Main.SP_ProtectTable('Fin', 'Tbl_DetailInspector', 5070, 5071, 5072, NULL);
-- A main company and a shareholder company are one table kept under two sets of rights
-- (Fin.Trg_Fin_ShareHolderRights).
SELECT Main.SP_ProtectTable('Fin', 'Tbl_ShareHolderCompanies', NULL, NULL, NULL, NULL);

-- The holding report's two pivot sources, under the reports' rights.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (4801, 'fin', 'fun_pivotstatements', 'گزارش صورت مالي', 5040),
       (4802, 'fin', 'fun_pivotratios', 'گزارش نسبتهای مالی', 5044)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (4801, 'CompanyName', 'نام شرکت', 1, 1), (4801, 'GroupName', 'گروه', 1, 2),
       (4801, 'LineCode', 'ترتيب', 1, 3), (4801, 'LineTitle', 'عنوان', 1, 4), (4801, 'Lvl', 'سطح', 1, 5),
       (4801, 'Value', 'مبلغ', 2, 10), (4801, 'PrevValue', 'مبلغ سال قبل', 2, 11),
       (4802, 'CompanyName', 'نام شرکت', 1, 1), (4802, 'GroupName', 'گروه', 1, 2),
       (4802, 'RatioGroup', 'گروه نسبت', 1, 3), (4802, 'Ratio', 'نسبت مالی', 1, 4),
       (4802, 'Value', 'سال جاری', 2, 10), (4802, 'PrevValue', 'سال قبل', 2, 11)
ON CONFLICT DO NOTHING;
