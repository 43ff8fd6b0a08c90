-- The warehouse pivot report's other sources, under the analytic report's right: the warehouses (11), the
-- items (12) and the goods requests (13), beside the documents (14).

-- A database that took the documents' source under code 11 (an earlier form of 1600) gives that code up:
-- its layouts move to 14, where the documents are now, and 14 is written as 1600 writes it today.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM Main.Tbl_Main_PivotSource WHERE NoReport = 11 AND SourceFunction = 'fun_pivotmovements') THEN
        DELETE FROM Main.Tbl_Main_PivotSource WHERE NoReport = 11;
        UPDATE Tbl_Main_ReportPivotSave s SET NoReport = 14
         WHERE s.NoReport = 11 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_ReportPivotSave t
                                                WHERE t.Company = s.Company AND t.UserID = s.UserID
                                                  AND t.NoReport = 14 AND t.NameReport = s.NameReport);
        DELETE FROM Tbl_Main_ReportPivotSave WHERE NoReport = 11;
        INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
        VALUES (14, 'clr', 'fun_pivotmovements', 'اسناد', 1384)
        ON CONFLICT (NoReport) DO NOTHING;
        INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
        VALUES (14, 'NameKind', 'نوع موجودي', 1, 1), (14, 'NameCellar', 'نام انبار', 1, 2),
               (14, 'NameGroup', 'گروه کالا', 1, 3), (14, 'CodeObject', 'کدکالا', 1, 4), (14, 'NameObject', 'نام کالا', 1, 5),
               (14, 'NameDocument', 'نوع سند', 1, 6), (14, 'NameFormal', 'طرف مقابل', 1, 7),
               (14, 'Month', 'ماه', 1, 8), (14, 'Season', 'فصل', 1, 9), (14, 'DocumentDate', 'تاريخ سند', 1, 10),
               (14, 'Direction', 'گردش سند', 1, 11),
               (14, 'ImportPriValue', 'مقدار ورودی', 2, 20), (14, 'ExportPriValue', 'مقدار خروجی', 2, 21),
               (14, 'NetPriValue', 'مقدار مانده', 2, 22), (14, 'ImportForValue', 'مقدار فرعی ورودی', 2, 23),
               (14, 'ExportForValue', 'مقدار فرعی خروجی', 2, 24), (14, 'Amount', 'مبلغ', 2, 25),
               (14, 'NetAmount', 'مبلغ مانده', 2, 26), (14, 'Rows', 'تعداد ردیف', 2, 27)
        ON CONFLICT DO NOTHING;
    END IF;
END $$;

INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (11, 'clr', 'fun_pivotcellars', 'انبار', 1384), (12, 'clr', 'fun_pivotobjects', 'کالا', 1384),
       (13, 'clr', 'fun_pivotrequests', 'درخواست کالا', 1384)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (11, 'CodeCellar', 'کد انبار', 1, 1), (11, 'NameCellar', 'نام انبار', 1, 2),
       (11, 'NameCellarage', 'مسول انبار', 1, 3), (11, 'ServerOwner', 'سرور فعال', 1, 4),
       (11, 'NameKind', 'نوع موجودي', 1, 5), (11, 'LatinName', 'نام لاتين انبار', 1, 6),
       (11, 'State', 'وضعيت', 1, 7), (11, 'Tel', 'تلفن مسول انبار', 1, 8), (11, 'Address', 'آدرس مسول انبار', 1, 9),
       (11, 'UserName', 'کاربر انبار', 1, 10), (11, 'ViewDocument', 'دسترسي نمايش اسناد', 1, 11),
       (11, 'InsertDocument', 'دسترسي صدور اسناد', 1, 12), (11, 'ConfValue', 'دسترسي تاييد اسناد', 1, 13),
       (11, 'NotConfValue', 'دسترسي برگشت اسناد', 1, 14), (11, 'UserState', 'وضعيت کاربر', 1, 15),
       (11, 'Rows', 'تعداد', 2, 20),
       (12, 'CodeObject', 'کد کالا', 1, 1), (12, 'NameObject', 'نام کالا', 1, 2), (12, 'NameScruple', 'واحد سنجش', 1, 3),
       (12, 'BarCode', 'بارکد', 1, 4), (12, 'NamePhysical', 'محل فيزيکي', 1, 5),
       (12, 'Measure', 'مقياس واحد سنجش', 1, 6), (12, 'NameSecScruple', 'واحد سنجش فرعي', 1, 7),
       (12, 'TechnicalSpecs', 'مشخصات فني', 1, 8), (12, 'State', 'وضعيت کالا', 1, 9),
       (12, 'Technique', 'تکنيک قيمت گذاري', 1, 10), (12, 'LatinName', 'شرح لاتين', 1, 11),
       (12, 'StyleName', 'روش قيمت گذاري', 1, 12), (12, 'SpecialName', 'عنوان ويژگي', 1, 13),
       (12, 'SpecialValue', 'مقدار ويژگي', 1, 14),
       (12, 'MaxBacklog', 'حداکثرموجودي', 2, 20), (12, 'MinBacklog', 'حداقل موجودي', 2, 21),
       (12, 'AceOrdered', 'نقطه سفارش', 2, 22), (12, 'AmountOrdered', 'ميزان سفارش', 2, 23),
       (12, 'AceNick', 'نقطه بحراني', 2, 24), (12, 'Debris', 'مانده موجودي', 2, 25),
       (12, 'LastRate', 'آخرين في خريد', 2, 26), (12, 'Rows', 'تعداد', 2, 27),
       (13, 'DocumentNo', 'شماره سند', 1, 1), (13, 'DocumentDate', 'تاريخ سند', 1, 2), (13, 'NameDocument', 'نوع سند', 1, 3),
       (13, 'Seconder', 'تاييد کننده', 1, 4), (13, 'Issuant', 'صادر کننده', 1, 5), (13, 'NameObject', 'نام کالا', 1, 6),
       (13, 'CodeObject', 'کدکالا', 1, 7), (13, 'BarCode', 'بارکد', 1, 8), (13, 'NameScruple', 'واحدسنجش', 1, 9),
       (13, 'CodeCostCenter', 'کدمرکزهزينه', 1, 10), (13, 'NameCostCenter', 'نام مرکزهزينه', 1, 11),
       (13, 'NameProject', 'نام فعالیت', 1, 12), (13, 'CodeProject', 'کدفعالیت', 1, 13), (13, 'Des', 'شرح', 1, 14),
       (13, 'FiscalYear', 'سال مالي', 1, 15), (13, 'State', 'وضعيت درخواست', 1, 16),
       (13, 'PriRqstQty', 'مقداراصلي', 2, 20), (13, 'ForRqstQty', 'مقدارفرعي', 2, 21), (13, 'Qty', 'مقدارتاييد', 2, 22),
       (13, 'RqstQty', 'مقدار درخواستي', 2, 23), (13, 'Rows', 'تعداد', 2, 24)
ON CONFLICT DO NOTHING;
