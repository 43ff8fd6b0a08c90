-- The loan fund's bar shows the chart's cost centres and activities (with the chart's group, 400, that shows
-- them), and a member's employment record needs a cost centre: their rights stand as twins under the loan
-- fund tree's «فرم های مشترک با سیستم های دیگر», as under the cost accounting, fixed assets and production
-- trees. The holders keep them.
SELECT Main.SP_AddRights('[[22836, 22800, "سرفصل حسابها (عمومی)", null],
                           [22837, 22836, "مراکز مسئوليت", null],
                           [22838, 22837, "ايجاد", 5], [22839, 22837, "ويرايش", 4], [22840, 22837, "حذف", 4],
                           [22841, 22837, "فعال/غیرفعال", 4],
                           [22842, 22836, "فعالیت", null],
                           [22843, 22842, "اضافه", 5], [22844, 22842, "ويرايش", 4], [22845, 22842, "حذف", 4],
                           [22846, 22842, "فعال/غیرفعال", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (400, 22836, NULL), (420, 22837, NULL), (421, 22838, NULL), (422, 22839, NULL), (423, 22840, NULL),
       (424, 22841, NULL), (425, 22842, NULL), (426, 22843, NULL), (427, 22844, NULL), (428, 22845, NULL),
       (429, 22846, NULL)
ON CONFLICT DO NOTHING;
