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
