-- The depreciation report's pivot (report 3637, under the report's right): its plaques by method, group,
-- title and plaque, the months under their own names, the period's sum, the end and the cost.
INSERT INTO Main.Tbl_Main_PivotSource (NoReport, SourceSchema, SourceFunction, Title, RightNo)
VALUES (3637, 'dbo', 'fun_ass_pivotdepreciation', 'گزارش استهلاک', 3637)
ON CONFLICT (NoReport) DO NOTHING;
INSERT INTO Main.Tbl_Main_PivotField (NoReport, FieldName, Caption, Kind, Priority)
VALUES (3637, 'NameValueDep', 'روش محاسبه', 1, 1), (3637, 'NameGroup', 'گروه دارايي', 1, 2),
       (3637, 'NameAsset', 'عنوان دارايي', 1, 3), (3637, 'NoPlaque', 'شماره پلاک', 1, 4),
       (3637, 'Farvardin', 'فروردین', 2, 10), (3637, 'Ordibehesht', 'اردیبهشت', 2, 11),
       (3637, 'Khordad', 'خرداد', 2, 12), (3637, 'Tir', 'تیر', 2, 13), (3637, 'Mordad', 'مرداد', 2, 14),
       (3637, 'Shahrivar', 'شهریور', 2, 15), (3637, 'Mehr', 'مهر', 2, 16), (3637, 'Aban', 'آبان', 2, 17),
       (3637, 'Azar', 'آذر', 2, 18), (3637, 'Dey', 'دی', 2, 19), (3637, 'Bahman', 'بهمن', 2, 20),
       (3637, 'Esfand', 'اسفند', 2, 21), (3637, 'StartMonth', 'ابتدای دوره', 2, 22),
       (3637, 'SumMonth', 'طی دوره', 2, 23), (3637, 'EndMonth', 'پایان دوره', 2, 24),
       (3637, 'Total', 'قیمت تمام شده', 2, 25)
ON CONFLICT DO NOTHING;
