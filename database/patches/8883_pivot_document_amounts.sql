-- The documents' pivot source (14) sums also each row's invoice amount, other costs, carriage and currency
-- amount, and groups by its currency and by the item's average and last purchase rates of the row's fiscal
-- year (Clr.Fun_PivotMovements gives the columns); the sale rows' source (31) groups by each row's rate and
-- currency rate and its item's goods group (Sal.Fun_PivotDocuments).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (14, 'TotFactor', 'مبلغ فاکتور', 2, 43), (14, 'CostOther', 'سايرهزينه ها', 2, 44),
       (14, 'CostCarry', 'هزينه حمل', 2, 45), (14, 'TotValuta', 'مبلغ ارزي', 2, 46),
       (14, 'NameValuta', 'نوع ارز', 1, 47), (14, 'AverageRate', 'في', 1, 48),
       (14, 'LastBuyRate', 'آخرين في خريد', 1, 49), (31, 'Rate', 'في', 1, 50), (31, 'CurRate', 'في ارزی', 1, 51),
       (31, 'NameGroup', 'گروه کالا', 1, 52)
ON CONFLICT (NoReport, FieldName) DO NOTHING;
