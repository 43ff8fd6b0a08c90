-- The payroll analytic report's payslip area on the shared pivot (report 7576, under the report's right 757;
-- its source asks the payslip right too): a row per valued item of a payslip, with the person, the
-- payslip's kind, month and payment method, the item's title and its amount split by side.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7576, 'dbo', 'fun_fee_pivotpayslips', 'فیش حقوقی', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7576, 'PersonelCode', 'کد پرسنلي', 1, 1), (7576, 'PersonelName', 'نام پرسنل', 1, 2),
       (7576, 'EmployeeName', 'نوع استخدامی', 1, 3), (7576, 'NameInsurance', 'نام بیمه', 1, 4),
       (7576, 'NameCostCenter', 'مرکز مسئولیت', 1, 5), (7576, 'YEARMonthFee', 'سال', 1, 6),
       (7576, 'MONTHMonthFeeSP', 'ماه', 1, 7), (7576, 'OrderCodeMonthFeesP', 'نوع فيش', 1, 8),
       (7576, 'PayTypeMonthFeeSP', 'نحوه پرداخت', 1, 9), (7576, 'FarsiBehoofMonthFee', 'عنوان عامل', 1, 10),
       (7576, 'FiatCodeMonthFee', 'شماره حکم فيش', 1, 11), (7576, 'FiscalYearMonthFee', 'سال مالي', 1, 12),
       (7576, 'PriceMonthFee', 'مبلغ فيش', 2, 20), (7576, 'SumAddMonthFee', 'جمع مزايا', 2, 21),
       (7576, 'SumUnderMonthFee', 'جمع کسورات', 2, 22), (7576, 'payMonthFee', 'خالص پرداختي', 2, 23)
ON CONFLICT DO NOTHING;

-- The reserve areas (7578 years of service, 7579 the bonus, 7580 leave) share one row layout.
CREATE TYPE dbo.Typ_Fee_PivotReserve AS (
    PersonelCode varchar, CodePersona varchar, NamePersona varchar, FamilyPersona varchar,
    NameCostCenter varchar, EmployeeName varchar, Year text, Month text, FiatCode text, FirstValue numeric,
    BuyYears numeric, SaveYears numeric, RestYears numeric, PriceBuyYears numeric, PriceSaveYears numeric,
    BuyTide numeric, PriceTide numeric, PriceTax numeric, PayTide numeric);
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7578, 'dbo', 'fun_fee_pivotyears', 'سنوات', 757), (7579, 'dbo', 'fun_fee_pivottide', 'عیدی', 757),
       (7580, 'dbo', 'fun_fee_pivotvacation', 'مرخصی', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
SELECT r.NoReport, f.FieldName, f.Caption, f.Kind, f.Priority
  FROM (VALUES (7578), (7579), (7580)) r(NoReport)
 CROSS JOIN (VALUES ('PersonelCode', 'کد پرسنلی', 1, 1), ('CodePersona', 'کد تفصیلی', 1, 2),
                    ('NamePersona', 'نام', 1, 3), ('FamilyPersona', 'نام خانوادگی', 1, 4),
                    ('NameCostCenter', 'مرکز مسئولیت', 1, 5), ('EmployeeName', 'نوع استخدامی', 1, 6),
                    ('Year', 'سال', 1, 7), ('Month', 'ماه', 1, 8), ('FiatCode', 'شماره حکم', 1, 9)) f(FieldName, Caption, Kind, Priority)
UNION ALL
SELECT r.NoReport, f.FieldName, f.Caption, 2, f.Priority
  FROM (VALUES (7578, 'سنوات'), (7580, 'مرخصی')) r(NoReport, Word)
 CROSS JOIN LATERAL (VALUES ('FirstValue', 'ابتدای دوره', 20), ('BuyYears', 'ذخیره ' || r.Word, 21),
                            ('SaveYears', 'بازخرید شده', 22), ('RestYears', 'مانده ' || r.Word, 23),
                            ('PriceBuyYears', 'مبلغ ذخیره شده', 24),
                            ('PriceSaveYears', 'مانده مبلغ ' || r.Word, 25)) f(FieldName, Caption, Priority)
UNION ALL
SELECT 7579, f.FieldName, f.Caption, 2, f.Priority
  FROM (VALUES ('BuyTide', 'مجموع روزها', 20), ('PriceTide', 'مبلغ ناخالص', 21), ('PriceTax', 'مبلغ مالیات', 22),
               ('PayTide', 'خالص پرداختی', 23)) f(FieldName, Caption, Priority)
ON CONFLICT DO NOTHING;

-- The personnel-file area (7570): a row a person, counted by the server.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7570, 'dbo', 'fun_fee_pivotpersonel', 'اطلاعات پرونده ای', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7570, 'PersonelCode', 'کد پرسنلي', 1, 1), (7570, 'CodePersona', 'کد تفضيلي', 1, 2),
       (7570, 'NamePersona', 'نام پرسنل', 1, 3), (7570, 'FamilyPersona', 'نام خانوادگي پرسنل', 1, 4),
       (7570, 'NationalCode', 'کدملي', 1, 5), (7570, 'BirthDate', 'تاريخ تولد', 1, 6),
       (7570, 'Certificate', 'شماره شناسنامه', 1, 7), (7570, 'CertificateSerial', 'سريال شناسنامه', 1, 8),
       (7570, 'MachineCode', 'کد کارت خوان', 1, 9), (7570, 'WorkStart', 'تاريخ شروع  به کار', 1, 10),
       (7570, 'WorkEnd', 'تاريخ ترک کار', 1, 11), (7570, 'NameCostCenter', 'مرکز مسئولیت', 1, 12),
       (7570, 'EmployeeName', 'نوع استخدامی', 1, 13), (7570, 'ActiveName', 'نمایش افراد', 1, 14),
       (7570, 'Persons', 'تعداد', 2, 20), (7570, 'YearsSave', 'مانده سنوات', 2, 21),
       (7570, 'TideTotal', 'مانده عيدي', 2, 22)
ON CONFLICT DO NOTHING;

-- The loan area (7572): a row an instalment of the period.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7572, 'dbo', 'fun_fee_pivotloans', 'اطلاعات وام', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7572, 'PersonelCode', 'کد پرسنلي', 1, 1), (7572, 'NamePersona', 'نام', 1, 2),
       (7572, 'FamilyPersona', 'نام خانوادگی', 1, 3), (7572, 'FarsiLoan', 'عنوان وام', 1, 4),
       (7572, 'RequestNO', 'شماره درخواست', 1, 5), (7572, 'DebitYear', 'سال اقساط', 1, 6),
       (7572, 'D_Month', 'ماه  اقساط', 1, 7), (7572, 'Status_S', 'وضعيت اقساط ', 1, 8),
       (7572, 'DebitPrice', 'مبلغ قسط', 2, 20), (7572, 'SumDebit', 'مانده وام', 2, 21)
ON CONFLICT DO NOTHING;

-- The monthly work area (7575): a row a valued item of a month's work record.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7575, 'dbo', 'fun_fee_pivotmonthinfo', 'اطلاعات ماهانه', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7575, 'PersonelCode', 'کد پرسنلی', 1, 1), (7575, 'NamePersona', 'نام', 1, 2),
       (7575, 'FamilyPersona', 'نام خانوادگی', 1, 3), (7575, 'YearMontInfo', 'سال کارکرد', 1, 4),
       (7575, 'MonthInfoSp', 'ماه کارکرد', 1, 5), (7575, 'FarsiBehoofMontInfo', 'آيتم هاي کارکرد', 1, 6),
       (7575, 'PriceMonthInfo', 'مقادير کارکرد', 2, 20)
ON CONFLICT DO NOTHING;

-- The decree area (7571): a row a valued item of a decree executed in the period.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7571, 'dbo', 'fun_fee_pivotdecrees', 'اطلاعات احکام', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7571, 'PersonelCode', 'کد پرسنلی', 1, 1), (7571, 'NamePersona', 'نام', 1, 2),
       (7571, 'FamilyPersona', 'نام خانوادگی', 1, 3), (7571, 'FiatCodeTemp', 'شماره حکم', 1, 4),
       (7571, 'ExecuteDateTemp', 'تاريخ اجرا', 1, 5), (7571, 'EXPDateTemp', 'تاريخ اعتبار', 1, 6),
       (7571, 'ExportDateTemp', 'تاريخ صدور', 1, 7), (7571, 'UserNameTemp', 'صادر کننده', 1, 8),
       (7571, 'TypeFiatMasterTemp', 'آيتم هاي حکم', 1, 9), (7571, 'priceFiatMasterTemp', 'مبلغ حکم', 2, 20)
ON CONFLICT DO NOTHING;
