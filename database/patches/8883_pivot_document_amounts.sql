-- The documents' pivot source (14) sums also each row's invoice amount, other costs, carriage and currency
-- amount, and groups by its currency and by the item's average and last purchase rates of the row's fiscal
-- year (Clr.Fun_PivotMovements gives the columns); the sale rows' source (31) groups by each row's rate and
-- currency rate, its goods or service group, the customer's group, the address with its telephone, mobile,
-- province and city, the intermediary, the contract, the form's priority, the exchange rate and the
-- supplier (Sal.Fun_PivotDocuments).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (14, 'TotFactor', 'مبلغ فاکتور', 2, 43), (14, 'CostOther', 'سايرهزينه ها', 2, 44),
       (14, 'CostCarry', 'هزينه حمل', 2, 45), (14, 'TotValuta', 'مبلغ ارزي', 2, 46),
       (14, 'NameValuta', 'نوع ارز', 1, 47), (14, 'AverageRate', 'في', 1, 48),
       (14, 'LastBuyRate', 'آخرين في خريد', 1, 49), (31, 'Rate', 'في', 1, 50), (31, 'CurRate', 'في ارزی', 1, 51),
       (31, 'NameGroup', 'گروه کالا', 1, 52), (31, 'NameServiceGroup', 'گروه خدمات', 1, 53),
       (31, 'CustomerGroup', 'گروه مشتري', 1, 54), (31, 'Tel', 'تلفن', 1, 55), (31, 'Mobile', 'موبايل', 1, 56),
       (31, 'Address', 'آدرس', 1, 57), (31, 'NameProvince', 'نام استان', 1, 58), (31, 'NameCity', 'نام شهر', 1, 59),
       (31, 'CodeSeller', 'کد واسط', 1, 60), (31, 'NameSeller', 'نام واسط', 1, 61),
       (31, 'TreatyNo', 'شماره قرارداد', 1, 62), (31, 'TreatyName', 'نام قرارداد', 1, 63),
       (31, 'FormPriority', 'الويت فرمها', 1, 64), (31, 'EqualRate', 'نرخ برابری ارز', 1, 65),
       (31, 'NameSupplier', 'تامین کننده', 1, 66)
ON CONFLICT (NoReport, FieldName) DO NOTHING;
