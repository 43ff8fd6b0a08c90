-- The fixed personnel-records workbook: column A the personnel code, then fields 1 to 52 in columns B to
-- BA under their group captions. Each field says where its value goes: the person's relatives or
-- addresses (Target 'family' or 'address', Column the table's column), or a record of a personnel form
-- (Target 'form'): the form the setting FormSetting names, or RefForm, or the form that holds the item
-- of ItemSetting's group; the execution date goes to the base-date item (FeeBaseDate), a field with an
-- ItemSetting to the item that setting names, and any other to the form's item titled MatchName (the
-- caption when empty). The installation's rows; users read them.
CREATE TABLE Tbl_Fee_PersonelRecordsFields (
    Field smallint PRIMARY KEY CHECK (Field BETWEEN 1 AND 52),
    GroupNo smallint NOT NULL,
    GroupCaption varchar(60) NOT NULL,
    Caption varchar(60) NOT NULL,
    Target varchar(10) NOT NULL CHECK (Target IN ('family', 'address', 'form')),
    TableColumn varchar(30),
    FormSetting varchar(30),
    RefForm integer,
    GroupItemSetting varchar(30),
    ItemSetting varchar(30),
    MatchName varchar(60)
);
GRANT SELECT ON Tbl_Fee_PersonelRecordsFields TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_PersonelRecordsFields FROM tarvanel_user, PUBLIC;

INSERT INTO Tbl_Fee_PersonelRecordsFields (Field, GroupNo, GroupCaption, Caption, Target, TableColumn,
                                           FormSetting, RefForm, GroupItemSetting, ItemSetting, MatchName)
VALUES
    (1, 1, 'بستگان پرسنل', 'نسبت', 'family', 'IndexFamilyType', NULL, NULL, NULL, NULL, NULL),
    (2, 1, 'بستگان پرسنل', 'نام', 'family', 'FirstName', NULL, NULL, NULL, NULL, NULL),
    (3, 1, 'بستگان پرسنل', 'نام خانوادگی', 'family', 'LastName', NULL, NULL, NULL, NULL, NULL),
    (4, 1, 'بستگان پرسنل', 'تاریخ تولد', 'family', 'BirthDate', NULL, NULL, NULL, NULL, NULL),
    (5, 2, 'سوابق استخدام پرسنل', 'تاریخ اجرا', 'form', NULL, 'FeeEmployeeForm', NULL, NULL, 'FeeBaseDate', NULL),
    (6, 2, 'سوابق استخدام پرسنل', 'نوع استخدام', 'form', NULL, 'FeeEmployeeForm', NULL, NULL, NULL, NULL),
    (7, 2, 'سوابق استخدام پرسنل', 'مرکز هزینه', 'form', NULL, 'FeeEmployeeForm', NULL, NULL, 'FeeCostCenter', NULL),
    (8, 3, 'سوابق بستگان پرسنل', 'تاریخ اجرا', 'form', NULL, 'FeeFamilyForm', NULL, NULL, 'FeeBaseDate', NULL),
    (9, 3, 'سوابق بستگان پرسنل', 'فرد وابسته', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (10, 3, 'سوابق بستگان پرسنل', 'مدرک تحصیلی', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (11, 3, 'سوابق بستگان پرسنل', 'مشمول حق اولاد', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (12, 3, 'سوابق بستگان پرسنل', 'مشمول بیمه درمان', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (13, 3, 'سوابق بستگان پرسنل', 'تعداد فرزندان مشمول حق اولاد', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (14, 3, 'سوابق بستگان پرسنل', 'تاریخ پایان', 'form', NULL, 'FeeFamilyForm', NULL, NULL, NULL, NULL),
    (15, 4, 'سوابق بیمه ای پرسنل', 'تاریخ اجرا', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, 'FeeBaseDate', NULL),
    (16, 4, 'سوابق بیمه ای پرسنل', 'نوع حدمت', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, 'نوع خدمت'),
    (17, 4, 'سوابق بیمه ای پرسنل', 'نوع بیمه', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (18, 4, 'سوابق بیمه ای پرسنل', 'شعبه بیمه', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (19, 4, 'سوابق بیمه ای پرسنل', 'شماره بیمه', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (20, 4, 'سوابق بیمه ای پرسنل', 'ردیف پیمان', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, 'FeePromise', NULL),
    (21, 4, 'سوابق بیمه ای پرسنل', 'معافیت بیمه ای', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (22, 4, 'سوابق بیمه ای پرسنل', 'تاریخ شروع فعالیت', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (23, 4, 'سوابق بیمه ای پرسنل', 'تاریخ پایان', 'form', NULL, 'FeeInsuranceForm', NULL, NULL, NULL, NULL),
    (24, 5, 'سوابق جایگاه سازمانی', 'تاریخ اجرا', 'form', NULL, NULL, NULL, 'FeeInsuranceJob', 'FeeBaseDate', NULL),
    (25, 5, 'سوابق جایگاه سازمانی', 'مشاغل بیمه', 'form', NULL, NULL, NULL, 'FeeInsuranceJob', 'FeeInsuranceJob', NULL),
    (26, 5, 'سوابق جایگاه سازمانی', 'رسته مالیاتی', 'form', NULL, NULL, NULL, 'FeeInsuranceJob', 'FeeTaxCategory', NULL),
    (27, 6, 'سوابق مالیاتی پرسنل', 'تاریخ اجرا', 'form', NULL, 'FeeTaxForm', NULL, NULL, 'FeeBaseDate', NULL),
    (28, 6, 'سوابق مالیاتی پرسنل', 'شعبه دارایی', 'form', NULL, 'FeeTaxForm', NULL, NULL, NULL, NULL),
    (29, 6, 'سوابق مالیاتی پرسنل', 'معافیت مالیاتی', 'form', NULL, 'FeeTaxForm', NULL, NULL, NULL, NULL),
    (30, 6, 'سوابق مالیاتی پرسنل', 'وضعیت کارمند', 'form', NULL, 'FeeTaxForm', NULL, NULL, NULL, NULL),
    (31, 6, 'سوابق مالیاتی پرسنل', 'وضعیت محل خدمت', 'form', NULL, 'FeeTaxForm', NULL, NULL, NULL, NULL),
    (32, 7, 'سوابق محل خدمت پرسنل', 'تاریخ اجرا', 'form', NULL, NULL, 100045, NULL, 'FeeBaseDate', NULL),
    (33, 7, 'سوابق محل خدمت پرسنل', 'استان', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (34, 7, 'سوابق محل خدمت پرسنل', 'شهر', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (35, 7, 'سوابق محل خدمت پرسنل', 'بخش', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (36, 7, 'سوابق محل خدمت پرسنل', 'دهستان', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (37, 7, 'سوابق محل خدمت پرسنل', 'حوزه جغرافیایی خدمت', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (38, 7, 'سوابق محل خدمت پرسنل', 'درجه آب و هوایی', 'form', NULL, NULL, 100045, NULL, NULL, NULL),
    (39, 8, 'سوابق گروه شغلی پرسنل', 'تاریخ اجرا', 'form', NULL, NULL, 101010, NULL, 'FeeBaseDate', NULL),
    (40, 8, 'سوابق گروه شغلی پرسنل', 'پایه سنواتی', 'form', NULL, NULL, 101010, NULL, NULL, NULL),
    (41, 8, 'سوابق گروه شغلی پرسنل', 'گروه شغلی', 'form', NULL, NULL, 101010, NULL, NULL, NULL),
    (42, 9, 'سوابق محل سکونت پرسنل', 'شهر', 'address', 'CityCode', NULL, NULL, NULL, NULL, NULL),
    (43, 9, 'سوابق محل سکونت پرسنل', 'آدرس', 'address', 'Address', NULL, NULL, NULL, NULL, NULL),
    (44, 9, 'سوابق محل سکونت پرسنل', 'کد پستی', 'address', 'PostalCode', NULL, NULL, NULL, NULL, NULL),
    (45, 9, 'سوابق محل سکونت پرسنل', 'تلفن ثابت', 'address', 'TelePhone', NULL, NULL, NULL, NULL, NULL),
    (46, 9, 'سوابق محل سکونت پرسنل', 'تلفن همراه', 'address', 'CellPhone', NULL, NULL, NULL, NULL, NULL),
    (47, 9, 'سوابق محل سکونت پرسنل', 'فکس', 'address', 'TeleFax', NULL, NULL, NULL, NULL, NULL),
    (48, 9, 'سوابق محل سکونت پرسنل', 'ایمیل', 'address', 'EMail', NULL, NULL, NULL, NULL, NULL),
    (49, 10, 'سوابق تحصیلات پرسنل', 'تاریخ اجرا', 'form', NULL, NULL, 100023, NULL, 'FeeBaseDate', NULL),
    (50, 10, 'سوابق تحصیلات پرسنل', 'مدرک تحصیلی', 'form', NULL, NULL, 100023, NULL, NULL, NULL),
    (51, 10, 'سوابق تحصیلات پرسنل', 'محل اخذ مدرک تحصیلی', 'form', NULL, NULL, 100023, NULL, NULL, NULL),
    (52, 10, 'سوابق تحصیلات پرسنل', 'تاریخ اخذ مدرک تحصیلی', 'form', NULL, NULL, 100023, NULL, NULL, NULL);

COMMENT ON TABLE Tbl_Fee_PersonelRecordsFields IS
    'The fields of the fixed personnel-records workbook and where each is stored. Read by the records workbook''s template and dbo.SP_Fee_SavePersonelRecordsData.';
