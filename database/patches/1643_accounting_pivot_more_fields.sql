-- The voucher lines' source of the pivot report (21) also groups by the voucher's and the line's
-- descriptions, the currency code, the tracking date and number, the national and economic codes of the
-- line's person or company, their kind and classification, and the kinds of its cost centre.
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (21, 'DocumentDes', 'شرح کلي سند', 1, 28), (21, 'Des', 'شرح', 1, 29), (21, 'CodeValuta', 'کد ارز', 1, 30),
       (21, 'DateDetection', 'تاريخ پيگيري', 1, 31), (21, 'NoDetection', 'شماره پيگيري', 1, 32),
       (21, 'NationalCode', 'کد ملی', 1, 33), (21, 'CodeEconomic', 'کد اقتصادی', 1, 34),
       (21, 'TypeCostCenter', 'نوع فعاليت مرکز', 1, 35), (21, 'TypeTask', 'نوع مسئوليت مرکز', 1, 36),
       (21, 'KindFormal', 'نوع شخص/شرکت', 1, 37), (21, 'CategoryFormal', 'طبقه بندی شخص/شرکت', 1, 38)
ON CONFLICT DO NOTHING;
