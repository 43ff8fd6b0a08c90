-- Income tax: tax offices, the tax tables' titles and bracket order, percentage taxes per tax group, the
-- exemptions' rights, the dated lines of the tax file with their titles, the monthly tax summary of an
-- office and the twelve-month list's chosen items. Users write the definitions under their rights (the
-- rules triggers hold the rest for every writer); summaries are made and deleted only by their definer
-- functions.
SELECT Main.SP_AddRights('[[638, 637, "ايجاد", 5], [639, 637, "ويرايش", 4], [640, 637, "حذف", 4],
                           [618, 617, "ايجاد", 5], [619, 617, "ويرايش", 4], [620, 617, "حذف", 4],
                           [622, 621, "ايجاد", 5], [623, 621, "ويرايش", 4], [624, 621, "حذف", 4],
                           [673, 672, "اضافه", 5], [674, 672, "ويرايش", 4], [675, 672, "حذف", 4],
                           [741, 712, "خلاصه ليست 12 ماهه", null], [742, 712, "گزارش ماهانه", null],
                           [713, 742, "ايجاد", 5], [714, 742, "ويرايش", 4], [715, 742, "حذف", 4],
                           [716, 741, "ذخیره", 4]]'::jsonb);

-- Tax offices: a code and a title unique in the company (the title per city), the 12-character file
-- number, the branch code "01" unless given.
CREATE TABLE Tbl_Fee_DefineArmTax (
    Company integer NOT NULL,
    CodeArm integer NOT NULL,
    NoArm varchar(10) NOT NULL CHECK (NoArm ~ '^[0-9]+$'),
    NameArm varchar(30) NOT NULL CHECK (btrim(NameArm) <> ''),
    CityCode integer NOT NULL,
    TeleArm varchar(12) CHECK (TeleArm ~ '^[0-9]*$'),
    FileNO varchar(12) NOT NULL CHECK (char_length(FileNO) = 12 AND FileNO = btrim(FileNO)),
    BranchNo varchar(2) NOT NULL DEFAULT '01' CHECK (btrim(BranchNo) <> ''),
    AddressArm varchar(200),
    Acc_RNCompany integer,
    PRIMARY KEY (Company, CodeArm),
    UNIQUE (Company, NoArm),
    UNIQUE (Company, NameArm, CityCode)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_DefineArmTax TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineArmTax', 638, 639, 640, 'Company');

-- Tax tables: a title; brackets keep the order they were entered in (RowNo), the amounts of a bracket
-- follow from it and the bound before it (dbo.Fun_Fee_TaxBrackets).
ALTER TABLE Tbl_Fee_HeaderTax ADD COLUMN Topic varchar(30);
ALTER TABLE Tbl_Fee_DetailTax ADD COLUMN RowNo integer;
UPDATE Tbl_Fee_DetailTax d SET RowNo = n.RowNo
  FROM (SELECT Company, CodeTax, PriceTax, row_number() OVER (PARTITION BY Company, CodeTax ORDER BY PriceTax) AS RowNo
          FROM Tbl_Fee_DetailTax) n
 WHERE n.Company = d.Company AND n.CodeTax = d.CodeTax AND n.PriceTax = d.PriceTax;
ALTER TABLE Tbl_Fee_DetailTax
    ALTER COLUMN RowNo SET NOT NULL,
    ADD CONSTRAINT Tbl_Fee_DetailTax_Row UNIQUE (Company, CodeTax, RowNo);
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_HeaderTax, Tbl_Fee_DetailTax TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_HeaderTax', 618, 619, 620, 'Company');
-- Written with their table: a new one's (618) or a changed one's (619); the header's delete takes them.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DetailTax', 617, 617, 617, 'Company');

-- Percentage taxes: several per employment type and year, one per percentage, each for a tax group (the
-- cCode of a coding of the company's FeeTaxCode type); the percentage is 1 to 100. A stored 0 taxed
-- nothing, as no row does.
DELETE FROM Tbl_Fee_CentTax WHERE Cent <= 0;
ALTER TABLE Tbl_Fee_CentTax
    ADD COLUMN OrderCode integer,
    ADD COLUMN TaxTypeCoding integer;
UPDATE Tbl_Fee_CentTax c SET OrderCode = n.OrderCode
  FROM (SELECT Company, Year, EmployeeCode,
               row_number() OVER (PARTITION BY Company, Year ORDER BY EmployeeCode) AS OrderCode
          FROM Tbl_Fee_CentTax) n
 WHERE n.Company = c.Company AND n.Year = c.Year AND n.EmployeeCode = c.EmployeeCode;
ALTER TABLE Tbl_Fee_CentTax
    DROP CONSTRAINT tbl_fee_centtax_pkey,
    DROP CONSTRAINT tbl_fee_centtax_cent_check,
    ALTER COLUMN OrderCode SET NOT NULL,
    ADD CONSTRAINT Tbl_Fee_CentTax_Cent CHECK (Cent BETWEEN 1 AND 100),
    ADD PRIMARY KEY (Company, Year, OrderCode),
    ADD CONSTRAINT Tbl_Fee_CentTax_Percent UNIQUE (Company, Year, EmployeeCode, Cent);
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_CentTax TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_CentTax', 622, 623, 624, 'Company');

-- Exemptions: written by users under the exemption window's rights (the column keeps them 0 to 100).
GRANT INSERT, UPDATE, DELETE ON tbl_fee_taxAbility TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'tbl_fee_taxability', 673, 674, 675, 'Company');

-- The lines of the tax file: the catalogue of titles every company's lines take, and dated versions of a
-- line's formula (FromDate empty for the version that holds from the start).
CREATE TABLE Tbl_Fee_FormulaTaxTitles (
    IndexTax smallint PRIMARY KEY CHECK (IndexTax BETWEEN 1 AND 34),
    TaxName varchar(200) NOT NULL,
    SystemLine smallint NOT NULL DEFAULT 0 CHECK (SystemLine IN (0, 1))
);
INSERT INTO Tbl_Fee_FormulaTaxTitles (IndexTax, TaxName) VALUES
    (1, 'مبلغ جمع ناخالص حقوق مزایا مستمر نقدی ماه جاری _ریالی'),
    (2, 'مبلغ حقوق مزایا مستمر نقدی معوق که مالیاتی براای انها محاسبه نشده است _ ریالی'),
    (3, 'مسکن (نحوه استفاده از مسکن )'),
    (4, 'مبلغ کسر شده از حقوق کارمند بابت مسکن ماه جاری _ ریالی'),
    (5, 'اتومبیل اختصاصی ( نحوه استفاده از اتومبیل )'),
    (6, 'مبلغ کسر شده از حقوق کارمند بابت اتومبیل اختصاصی ماه جاری _ ریالی'),
    (7, 'مبلغ قیمت تمام شده سایر مزایا  مستمر غیر نقدی _ ریالی'),
    (8, 'مبلغ حقوق مزایا مستمر غیر نقدی معوق که مالیاتی برای انها محاسبه نشده است _ ر یالی '),
    (9, 'مبلغ حق الزحمه / حق مشاوره / حق حضور /حق التدریس /حق التحقیق / حق پژوهش _ ریالی'),
    (10, 'مبلغ قرارداد های پژوهشی _ ریالی'),
    (11, 'اضافه کاری _ ریالی'),
    (12, 'هزینه سفر _ ر یالی'),
    (13, 'فوق العاده مسافرت ( ماموریت )_ ریالی'),
    (14, 'کارانه _ ریالی'),
    (15, 'پاداش ( به استثنای پاداش اخر سال و پاداش پایان خدمت )_ریالی '),
    (16, 'پاداش اخر سال _ ریالی '),
    (17, 'عیدی سالانه _ ریالی '),
    (18, 'پاداش پایان خدمت _ ریالی '),
    (19, 'خسارت اخراج _ ریالی '),
    (20, 'باز خرید خدمت _ ریالی '),
    (21, 'حق سنوات _ ریالی '),
    (22, 'حقوق ایام مر خصی استفاده نشده _ ریالی '),
    (23, 'سایر حقوق مزایا غیر مستمر نقدی ماه جاری _ ریالی '),
    (24, 'مبلغ حقو ق مزایا غیر مستمر نقد ی معوق که مالیاتی برای انها محاسبه نشده است _ ریالی '),
    (25, 'مبلغ قیمت تمام شده مزایا غیر مستمر غیر نقدی ماه جاری _ ریالی '),
    (26, 'مبلغ مزایای  غیر مستمر غیر نقدی معوق مه مالیاتی برای انها  محاسبه نشده است _ ریالی '),
    (27, 'حق بیمه های د رمان  موضوع ماده 137 ق .م . م '),
    (28, 'حق بیمه های عمر و زندگی موضوع ماده 137 ق . م .م'),
    (29, 'خالص پرداختی به حقو ق بگیر '),
    (30, 'مشمول مالیات عیدی'),
    (31, 'حق التدریس/حق التحقیق/حق پژوهش'),
    (32, 'حق کشیک'),
    (33, 'رفاهی و انگیزشی و بهره وری'),
    (34, 'حق السعی(به استثنای مزد،حقوق،پاداش)');
-- The lines whose value the system computes (the window's note).
UPDATE Tbl_Fee_FormulaTaxTitles SET SystemLine = 1 WHERE IndexTax IN (4, 6, 10, 12, 13, 14, 16, 17, 18);
GRANT SELECT ON Tbl_Fee_FormulaTaxTitles TO tarvanel_user;

ALTER TABLE Tbl_Fee_FormulaTax
    ADD COLUMN RecNo integer GENERATED BY DEFAULT AS IDENTITY,
    ADD COLUMN TaxName varchar(200),
    ADD COLUMN FromDate varchar(10) NOT NULL DEFAULT ''
        CHECK (FromDate = '' OR FromDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$');
ALTER TABLE Tbl_Fee_FormulaTax
    DROP CONSTRAINT tbl_fee_formulatax_pkey,
    DROP CONSTRAINT tbl_fee_formulatax_indextax_check,
    ADD PRIMARY KEY (RecNo),
    ADD CONSTRAINT Tbl_Fee_FormulaTax_Line FOREIGN KEY (IndexTax) REFERENCES Tbl_Fee_FormulaTaxTitles,
    ADD CONSTRAINT Tbl_Fee_FormulaTax_Version UNIQUE (Company, IndexTax, FromDate);
UPDATE Tbl_Fee_FormulaTax f SET TaxName = t.TaxName FROM Tbl_Fee_FormulaTaxTitles t WHERE t.IndexTax = f.IndexTax;
-- Every company has every line, from the start of the system.
INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, TaxName)
SELECT c.CompanyID, t.IndexTax, t.TaxName
  FROM Tbl_Main_DefineCompany c CROSS JOIN Tbl_Fee_FormulaTaxTitles t
ON CONFLICT DO NOTHING;
ALTER TABLE Tbl_Fee_FormulaTax ALTER COLUMN TaxName SET NOT NULL;
GRANT INSERT, UPDATE, DELETE ON Tbl_Fee_FormulaTax TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_FormulaTax', 753, 753, 753, 'Company');

-- The monthly tax summary of an office: the computed totals (A-C of the month, G-I of the earlier months)
-- and what the user types (penalties, debts, counts, the payment). Made and deleted by
-- dbo.SP_Fee_SaveShortReportTaxFee and dbo.SP_Fee_DeleteShortReportTaxFee only.
CREATE TABLE Tbl_Fee_ShortReportTaxFee (
    Company integer NOT NULL,
    Year integer NOT NULL,
    Month integer NOT NULL CHECK (Month BETWEEN 1 AND 12),
    CodeArm integer NOT NULL,
    AThisMonth numeric(19,4), BThisMonth numeric(19,4), CThisMonth numeric(19,4),
    DThisMonth numeric(19,4), EThisMonth numeric(19,4), FThisMonth numeric(19,4),
    GOldMonth numeric(19,4), HOldMonth numeric(19,4), IOldMonth numeric(19,4),
    JOldMonth numeric(19,4), KOldMonth numeric(19,4), LOldMonth numeric(19,4),
    DateNews varchar(10),
    TotalPersonel integer CHECK (TotalPersonel BETWEEN 0 AND 999),
    ExternalPersonel integer CHECK (ExternalPersonel BETWEEN 0 AND 999),
    PayType smallint NOT NULL DEFAULT 1 CHECK (PayType BETWEEN 1 AND 8),
    SerialMoney varchar(20),
    DateMoney varchar(10),
    IndexBank smallint NOT NULL DEFAULT 0 CHECK (IndexBank BETWEEN 0 AND 29),
    ArmName varchar(50),
    Account varchar(20),
    PayPrice numeric(19,4),
    NORegister varchar(20),
    DateRegister varchar(10),
    PRIMARY KEY (Company, Year, Month, CodeArm),
    FOREIGN KEY (Company, CodeArm) REFERENCES Tbl_Fee_DefineArmTax (Company, CodeArm),
    -- Only a personal cheque keeps a serial and a date.
    CHECK (PayType = 1 OR (coalesce(SerialMoney, '') = '' AND coalesce(DateMoney, '') = ''))
);
GRANT SELECT ON Tbl_Fee_ShortReportTaxFee TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_ShortReportTaxFee FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_ShortReportTaxFee', 713, 714, 715, 'Company');

-- The items a company chose for the twelve-month list, per tax kind (1 table, 0 percentage), in order.
CREATE TABLE Tbl_Fee_SelectBehoof (
    Company integer NOT NULL,
    Tax smallint NOT NULL CHECK (Tax IN (0, 1)),
    BehoofCode integer NOT NULL,
    Sort integer NOT NULL CHECK (Sort BETWEEN 1 AND 99),
    PRIMARY KEY (Company, Tax, BehoofCode),
    UNIQUE (Company, Tax, Sort)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_SelectBehoof TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_SelectBehoof', 716, 716, 716, 'Company');
