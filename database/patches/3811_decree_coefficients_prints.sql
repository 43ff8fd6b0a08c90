-- The yearly insurance table's year coefficient, by which a decree item affected by the salary
-- coefficient turns its score into its amount, and the personnel-form items and forms the decree prints
-- read (the children's number, the job, the address and the like), kept as rows instead of numbers in the
-- program. Both are read only to users: the insurance and tax windows keep the yearly table, the
-- installation keeps the print's items.
CREATE TABLE IF NOT EXISTS Tbl_Fee_InsuranceTable (
    Company integer NOT NULL,
    CodeInsurance integer NOT NULL,
    Year integer NOT NULL CHECK (Year BETWEEN 1300 AND 1600),
    YearCoef numeric(19,6),
    PRIMARY KEY (Company, CodeInsurance, Year),
    FOREIGN KEY (Company, CodeInsurance) REFERENCES Tbl_Fee_DefineInsurance (Company, CodeInsurance)
);
GRANT SELECT ON Tbl_Fee_InsuranceTable TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_InsuranceTable FROM tarvanel_user, PUBLIC;
-- Written by the insurance window's server functions only; the catalogue names its right all the same, so
-- no user write passes even if one were granted.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_InsuranceTable', 625, 625, 625, 'Company');

-- What a decree print reads from the personnel file: the form (0: a decree's own information row) and
-- the item of each printed value; a coded item's text is its coding's title.
CREATE TABLE IF NOT EXISTS Tbl_Fee_FiatPrintItems (
    Name varchar(30) PRIMARY KEY,
    RefForm integer NOT NULL DEFAULT 0,
    RefBehoof integer NOT NULL,
    Caption varchar(100) NOT NULL
);
GRANT SELECT ON Tbl_Fee_FiatPrintItems TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_FiatPrintItems FROM tarvanel_user, PUBLIC;

INSERT INTO Tbl_Fee_FiatPrintItems (Name, RefForm, RefBehoof, Caption) VALUES
    ('ChildQty', 0, 228, 'تعداد اولاد'),
    ('JobCode', 0, 300, 'شغل'),
    ('JobOrgCode', 0, 375, 'شغل سازمانی'),
    ('GroupJob', 0, 306, 'گروه شغلی'),
    ('Degree', 0, 52, 'رتبه'),
    ('Category', 0, 51, 'طبقه'),
    ('JobLevel', 0, 372, 'سطح شغل'),
    ('EmployeeName', 0, 177, 'نوع استخدام'),
    ('NameCostCenter', 0, 270, 'مرکز هزینه'),
    ('BaseDate', 0, 86, 'تاریخ مبنا'),
    ('FatherKind', 0, 87, 'نسبت'),
    ('FatherName', 0, 88, 'نام پدر'),
    ('WorkStart', 0, 224, 'تاریخ شروع به کار'),
    ('StudyLevel', 0, 49, 'مدرک تحصیلی'),
    ('StudyBranch', 0, 400, 'رشته تحصیلی'),
    ('rasteh', 0, 299, 'رسته'),
    ('Degreejob', 0, 387, 'رتبه شغلی'),
    ('BehoofSum', 0, 383, 'جمع حکم'),
    ('City', 100045, 94, 'شهر محل خدمت'),
    ('Province', 100045, 204, 'استان محل خدمت'),
    ('WorkPlace1', 100045, 205, 'محل خدمت'),
    ('WorkPlace2', 100045, 206, 'نشانی محل خدمت'),
    ('Education', 100023, 382, 'تحصیلات'),
    ('Reshte1', 100023, 603, 'رشته'),
    ('Based', 101010, 373, 'پایه'),
    ('numberchildren', 101003, 228, 'تعداد فرزندان'),
    ('AddressCity', 100028, 94, 'شهر'),
    ('Address', 100028, 95, 'نشانی'),
    ('PostalCode', 100028, 96, 'کد پستی'),
    ('Tell', 100028, 97, 'تلفن'),
    ('Mobile', 100028, 98, 'همراه')
ON CONFLICT (Name) DO NOTHING;

-- The exemption percentage of less developed regions a decree carries (the old program asked for it and
-- kept it nowhere); a draft and the decree issued from it carry the same.
ALTER TABLE Tbl_Fee_FiatMaster
    ADD COLUMN PoorPlacePercent numeric(5,2) NOT NULL DEFAULT 0 CHECK (PoorPlacePercent BETWEEN 0 AND 100);
ALTER TABLE Tbl_Fee_TempFiatMaster
    ADD COLUMN PoorPlacePercent numeric(5,2) NOT NULL DEFAULT 0 CHECK (PoorPlacePercent BETWEEN 0 AND 100);
