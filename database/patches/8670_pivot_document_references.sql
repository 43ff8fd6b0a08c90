-- The warehouse documents' pivot source (14) groups also by a row's document number, reference and base
-- kind, the users who issued, confirmed and priced it, its cost centre and activity, tracking, production
-- and expiry dates, and sums its toll (Clr.Fun_PivotMovements gives the columns).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (14, 'DocumentNo', 'شماره سند', 1, 12), (14, 'AdvertNo', 'شماره عطف', 1, 13),
       (14, 'NameAdvert', 'نوع سند مبنا', 1, 14), (14, 'Seconder', 'تاييد کننده', 1, 15),
       (14, 'Pricer', 'فيمت گذار', 1, 16), (14, 'Issuant', 'صادر کننده', 1, 17),
       (14, 'CodeCostCenter', 'کدمرکزهزينه', 1, 18), (14, 'NameCostCenter', 'نام مرکزهزينه', 1, 19),
       (14, 'NameProject', 'نام فعالیت', 1, 30), (14, 'CodeProject', 'کدفعالیت', 1, 31),
       (14, 'DateDetection', 'تاريخ پيگيري', 1, 32), (14, 'NoDetection', 'شماره پيگيري', 1, 33),
       (14, 'PrDate', 'تاریخ تولید', 1, 34), (14, 'ExDate', 'تاریخ انقضاء', 1, 35),
       (14, 'Toll', 'مبلغ عوارض', 2, 36)
ON CONFLICT (NoReport, FieldName) DO NOTHING;
