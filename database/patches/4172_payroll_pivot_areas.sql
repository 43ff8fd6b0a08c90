-- The payroll analytic report's savings-fund (7573), complementary-insurance (7574) and time-sheet (7577)
-- areas, under the report's right 757; each source asks its area's right too.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (7573, 'dbo', 'fun_fee_pivotdepository', 'صندوق پس انداز', 757),
       (7574, 'dbo', 'fun_fee_pivotcomins', 'بیمه تکمیلی', 757),
       (7577, 'dbo', 'fun_fee_pivotcostproject', 'تایم شیت', 757)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (7573, 'PersonelCode', 'کد پرسنلی', 1, 1), (7573, 'NamePersona', 'نام', 1, 2),
       (7573, 'FamilyPersona', 'نام خانوادگی', 1, 3), (7573, 'NameDepository', 'عنوان صندوق پس انداز', 1, 4),
       (7573, 'StartYear', 'سال شروع اقساط', 1, 5), (7573, 'Spo', 'ماه شروع اقساط', 1, 6),
       (7573, 'EndYear', 'سال پايان اقساط', 1, 7), (7573, 'EPO', 'ماه پايان اقساط', 1, 8),
       (7573, 'DPO', 'وضعيت صندوق', 1, 9), (7573, 'Year', 'سال  اقساط', 1, 10), (7573, 'po', 'ماه اقساط', 1, 11),
       (7573, 'PayAmountEmployee', 'مبلغ قسط کارمند', 2, 20), (7573, 'PayAmountMaster', 'مبلغ قسط کارفرما', 2, 21),
       (7574, 'PersonelCode', 'کد پرسنلی', 1, 1), (7574, 'CodePersona', 'کد تفصیلی', 1, 2),
       (7574, 'NamePersona', 'نام', 1, 3), (7574, 'FamilyPersona', 'نام خانوادگی', 1, 4),
       (7574, 'NameCostCenter', 'مرکز مسئولیت', 1, 5), (7574, 'EmployeeName', 'نوع استخدامی', 1, 6),
       (7574, 'FarsiComIns', 'عنوان بیمه تکمیلی', 1, 7), (7574, 'Year', 'سال', 1, 8), (7574, 'Month', 'ماه', 1, 9),
       (7574, 'EmployeePrice', 'سهم کارمند', 2, 20), (7574, 'MasterPrice', 'سهم کارفرما', 2, 21),
       (7577, 'PersonelCode', 'کد پرسنلی', 1, 1), (7577, 'PersonelName', 'نام پرسنل', 1, 2),
       (7577, 'CostType', 'نوع هزینه', 1, 3), (7577, 'Mazaya', 'نوع مزايا', 1, 4), (7577, 'Year', 'سال  ', 1, 5),
       (7577, 'Month', 'ماه', 1, 6), (7577, 'GcfName', 'گروه مرکز هزينه', 1, 7),
       (7577, 'CodeCostCenter', 'کد مرکز هزينه', 1, 8), (7577, 'NameCostCenter', 'نام مرکز هزينه', 1, 9),
       (7577, 'GpfName', 'نام گروه فعالیت', 1, 10), (7577, 'CodeProject', 'کد فعالیت', 1, 11),
       (7577, 'NameProject', 'نام فعالیت', 1, 12), (7577, 'Cent', 'درصد  ', 2, 20), (7577, 'Hour', 'ساعت ', 2, 21),
       (7577, 'Minute', 'دقيقه ', 2, 22), (7577, 'Amount', 'مبلغ  ', 2, 23)
ON CONFLICT DO NOTHING;
