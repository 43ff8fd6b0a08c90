-- The fixed values the period boxes, the detail-kind lists and the company window read: the solar month
-- names (rows 1 to 12), each detail-account kind's name by its number (1 to 13) and the kinds of
-- company (1 to 10). An installation made before this patch had none, so its month boxes stayed empty.
INSERT INTO dbo.Tbl_Main_StaticValue (Number, Active, Type, TypeFormal, TypeCompany, Month)
SELECT v.Number, 1, 0, v.TypeFormal, v.TypeCompany, v.Month
FROM (VALUES (1, 'سایر', 'سهامی عام', 'فروردین'),
             (2, 'اشخاص', 'سهامی خاص', 'اردیبهشت'),
             (3, 'شرکت ها', 'با مسئولیت محدود', 'خرداد'),
             (4, 'مراكز مسئوليت', 'تضامنی', 'تیر'),
             (5, 'فعالیت', 'مختلط غیر سهامی', 'مرداد'),
             (6, 'اعتبارات اسنادي', 'مختلط سهامی', 'شهریور'),
             (7, 'حسابهاي بانكي', 'نسبی', 'مهر'),
             (8, 'ارز', 'تعاونی', 'آبان'),
             (9, 'انبار', 'دولتی', 'آذر'),
             (10, 'اموال و دارايي ثابت', 'سایر', 'دی'),
             (11, 'صندوق', NULL, 'بهمن'),
             (12, 'کالا فروش', NULL, 'اسفند'),
             (13, 'مشتريان', NULL, NULL)) AS v(Number, TypeFormal, TypeCompany, Month)
ON CONFLICT (Number) DO NOTHING;
