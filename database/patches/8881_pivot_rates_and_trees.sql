-- The items' pivot source (12) groups also by the components of the items' product trees, their making
-- method, and sums each component's consumption; the documents' source (14) groups by a row's rate and by
-- the standard period of its date with the item's standard rates (Clr.Fun_PivotObjects and
-- Clr.Fun_PivotMovements give the columns).
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (12, 'BomCode', 'کدهاي زيرمجموعه فرمول ساخت', 1, 40), (12, 'BomName', 'زير مجموعه فرمول ساخت', 1, 41),
       (12, 'MethodsTitle', 'روش ساخت', 1, 42), (12, 'BomConsumption', 'مقدار مصرفBOM', 2, 43),
       (14, 'DocumentRate', 'في سند', 1, 37), (14, 'NameStandard', 'عنوان دروه استاندارد', 1, 38),
       (14, 'StandardStart', 'شروع دوره استاندارد', 1, 39), (14, 'StandardEnd', 'پايان دوره استاندارد', 1, 40),
       (14, 'PriStandardRate', 'نرخ اصلي استاندارد', 1, 41), (14, 'ForStandardRate', 'نرخ فرعي استاندارد', 1, 42)
ON CONFLICT (NoReport, FieldName) DO NOTHING;
