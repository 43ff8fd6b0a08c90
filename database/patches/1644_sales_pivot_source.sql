-- The sales system's source of the shared pivot report: the sale document rows (31), under the sales menu's
-- right of the report.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (31, 'sal', 'fun_pivotdocuments', 'اسناد', 3195)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (31, 'DeliverySite', 'مکان تحويل', 1, 1), (31, 'SaleMethod', 'نحوه فروش', 1, 2),
       (31, 'CodeCustomer', 'کد مشتري', 1, 3), (31, 'NameCustomer', 'نام مشتري', 1, 4),
       (31, 'KindCustomer', 'نوع مشتري', 1, 5), (31, 'EconomicCode', 'کد اقتصادي', 1, 6),
       (31, 'NationalCode', 'کد ملي', 1, 7), (31, 'StateCustomer', 'وضعيت مشتري', 1, 8),
       (31, 'NameProcess', 'نام فرايند', 1, 9), (31, 'NameForm', 'نام فرم', 1, 10),
       (31, 'NameProject', 'نام فعالیت', 1, 11), (31, 'CodeProject', 'کد فعالیت', 1, 12),
       (31, 'NameSaleCenter', 'نام مرکز فروش', 1, 13), (31, 'CodeObject', 'کد کالا', 1, 14),
       (31, 'NameObject', 'نام کالا', 1, 15), (31, 'TechnicalSpecs', 'مشخصات فني', 1, 16),
       (31, 'CodeService', 'کد خدمات', 1, 17), (31, 'NameService', 'نام خدمات', 1, 18),
       (31, 'BarCode', 'بارکد', 1, 19), (31, 'NameScruple', 'واحدسنجش', 1, 20),
       (31, 'DocumentNo', 'شماره سند', 1, 21), (31, 'DocumentDate', 'تاريخ سند', 1, 22),
       (31, 'DateDetection', 'تاريخ پيگيري', 1, 23), (31, 'NoDetection', 'شماره پيگيري', 1, 24),
       (31, 'State', 'وضعيت سند', 1, 25), (31, 'Serial', 'ویژگی کالا', 1, 26), (31, 'NameValuta', 'نوع ارز', 1, 27),
       (31, 'Month', 'ماه', 1, 28), (31, 'Day', 'روز', 1, 29), (31, 'Season', 'فصل', 1, 30),
       (31, 'CodeCellar', 'کدانبار', 1, 31), (31, 'NameCellar', 'عنوان انبار', 1, 32),
       (31, 'Qty', 'مقدار', 2, 40), (31, 'ForQty', 'مقدارواحد فرعي', 2, 41), (31, 'PriQty', 'مقدارواحداصلي', 2, 42),
       (31, 'Deduct', 'مبلغ عوامل کاهنده', 2, 43), (31, 'Addition', 'مبلغ عوامل افزاينده', 2, 44),
       (31, 'GrossValuta', 'مبلغ ناخالص فروش ارزي', 2, 45), (31, 'Gross', 'مبلغ ناخالص فروش', 2, 46),
       (31, 'Net', 'مبلغ خالص فروش', 2, 47), (31, 'Remain', 'مقدار مانده', 2, 48), (31, 'Rows', 'تعداد ردیف', 2, 49),
       (31, 'BaseNo', 'شماره سند مبنا', 1, 33)
ON CONFLICT DO NOTHING;
