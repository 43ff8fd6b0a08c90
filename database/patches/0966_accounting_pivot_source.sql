-- The accounting system's source of the shared pivot report: the voucher lines (21), under the accounting
-- menu's right of the report.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (21, 'acc', 'fun_pivotvouchers', 'اسناد', 448)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (21, 'DocumentNo', 'شماره سند', 1, 1), (21, 'DocumentDate', 'تاريخ سند', 1, 2),
       (21, 'AdvertNo', 'شماره عطف', 1, 3), (21, 'DaysNo', 'شماره روزانه', 1, 4),
       (21, 'NameSpecies', 'نوع سند', 1, 5), (21, 'State', 'وضعيت', 1, 6), (21, 'Issuant', 'صادرکننده', 1, 7),
       (21, 'Seconder', 'برسي کننده', 1, 8), (21, 'Build', 'تهيه شده در', 1, 9),
       (21, 'CodeGroup', 'کد گروه', 1, 10), (21, 'NameGroup', 'عنوان گروه', 1, 11),
       (21, 'CodeTotal', 'کد کل', 1, 12), (21, 'NameTotal', 'عنوان کل', 1, 13),
       (21, 'CodeMoein', 'کد معين', 1, 14), (21, 'NameMoein', 'معين ', 1, 15),
       (21, 'Essence', 'ماهيت معين', 1, 16), (21, 'CodeFormal', 'کد تفضيلي', 1, 17),
       (21, 'NameFormal', 'نام تفضيلي', 1, 18), (21, 'GroupFormal', 'گروه بندی تفضیلی', 1, 19),
       (21, 'CodeCostCenter', 'کد مرکزهزينه', 1, 20), (21, 'NameCostCenter', 'عنوان مرکز هزينه', 1, 21),
       (21, 'GroupCostCenter', 'گروه بندی مراکز مسئولیت', 1, 22), (21, 'CodeProject', 'کد فعالیت', 1, 23),
       (21, 'NameProject', ' عنوان فعالیت', 1, 24), (21, 'GroupProject', 'گروه بندی فعالیت', 1, 25),
       (21, 'NameValuta', 'عنوان ارز', 1, 26), (21, 'NameArm', 'شعبه شرکت', 1, 27),
       (21, 'Debtor', 'مبلغ بدهکار', 2, 40), (21, 'Creditor', 'مبلغ بستانکار', 2, 41),
       (21, 'VDebtor', 'مبلغ بدهکارارزي', 2, 42), (21, 'VCreditor', 'مبلغ بستانکارارزي', 2, 43),
       (21, 'Rows', 'تعداد ردیف', 2, 44)
ON CONFLICT DO NOTHING;
