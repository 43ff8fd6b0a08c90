-- Rights a module's users need that hang in another tree, where nobody given that module's tree finds them:
-- twins under the module's own tree give the same right (Main.Tbl_RightTwins); the holders of the rights keep
-- them.
-- The personnel forms' items (766-768) hang under the treasury's «انواع ضمانت نامه»: their twins stand
-- under the payroll's «تعريف کدينگ سيستم», where the forms are defined. 767 is the guarantee kinds' deletion
-- as well, so its twin gives that too.
-- The chart's cost centres and activities (with the chart's group, 400, that shows them in a module's menu)
-- hang under «عمومی» only: the cost accounting, fixed assets and production trees show them too.
-- The outputs (print, Excel, captions) hang under «عمومی»: the loan fund's tree shows them as the other
-- modules' trees do.
SELECT Main.SP_AddRights('[[21090, 759, "آيتمهاي فرآيند کدينگي", null],
                           [21091, 21090, "اضافه", 5], [21092, 21090, "ويرايش", 4], [21093, 21090, "حذف", 4],

                           [21438, 21400, "سرفصل حسابها (عمومی)", null],
                           [21439, 21438, "مراکز مسئوليت", null],
                           [21440, 21439, "ايجاد", 5], [21441, 21439, "ويرايش", 4], [21442, 21439, "حذف", 4],
                           [21443, 21439, "فعال/غیرفعال", 4],
                           [21444, 21438, "فعالیت", null],
                           [21445, 21444, "اضافه", 5], [21446, 21444, "ويرايش", 4], [21447, 21444, "حذف", 4],
                           [21448, 21444, "فعال/غیرفعال", 4],

                           [21221, 21204, "ويرايش", 4], [21222, 21204, "حذف", 4], [21223, 21204, "فعال/غیرفعال", 4],
                           [21224, 21206, "ويرايش", 4], [21225, 21206, "حذف", 4], [21226, 21206, "فعال/غیرفعال", 4],
                           [21227, 21200, "سرفصل حسابها (عمومی)", null],

                           [21635, 21600, "سرفصل حسابها (عمومی)", null],
                           [21636, 21635, "مراکز مسئوليت", null],
                           [21637, 21636, "ايجاد", 5], [21638, 21636, "ويرايش", 4], [21639, 21636, "حذف", 4],
                           [21640, 21636, "فعال/غیرفعال", 4],
                           [21641, 21635, "فعالیت", null],
                           [21642, 21641, "اضافه", 5], [21643, 21641, "ويرايش", 4], [21644, 21641, "حذف", 4],
                           [21645, 21641, "فعال/غیرفعال", 4],

                           [22800, -17, "فرم های مشترک با سیستم های دیگر", null],
                           [22801, 22800, "دسترسی خروجی های سیستم (عمومی)", null],
                           [22802, 22801, "خروج اکسل", null], [22803, 22801, "خروجی پرینت", 4],
                           [22804, 22801, "ویرایش عنوان", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (766, 21091, NULL), (767, 21092, NULL), (768, 21093, NULL),
       (400, 21438, NULL), (420, 21439, NULL), (421, 21440, NULL), (422, 21441, NULL), (423, 21442, NULL),
       (424, 21443, NULL), (425, 21444, NULL), (426, 21445, NULL), (427, 21446, NULL), (428, 21447, NULL),
       (429, 21448, NULL),
       (420, 21204, NULL), (422, 21221, NULL), (423, 21222, NULL), (424, 21223, NULL),
       (425, 21206, NULL), (427, 21224, NULL), (428, 21225, NULL), (429, 21226, NULL), (400, 21227, NULL),
       (400, 21635, NULL), (420, 21636, NULL), (421, 21637, NULL), (422, 21638, NULL), (423, 21639, NULL),
       (424, 21640, NULL), (425, 21641, NULL), (426, 21642, NULL), (427, 21643, NULL), (428, 21644, NULL),
       (429, 21645, NULL),
       (30, 22802, NULL), (31, 22803, NULL), (36, 22804, NULL)
ON CONFLICT DO NOTHING;
