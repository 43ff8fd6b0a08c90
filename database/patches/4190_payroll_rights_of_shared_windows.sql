-- A salary item's formula is saved under right 656, which the catalogue hangs under the warehouse's
-- «تعریف ويژگي ها» (the number of the old program's formula right is the item specials' too): its twin
-- under «ارتباط عوامل حقوقي» gives it to whoever is given the payroll's tree. The rights the payroll's
-- windows ask of other trees (the outputs, the shift work's deletion, the places of birth) get twins under
-- the payroll's own «فرم های مشترک با سیستم های دیگر» (tools/rights-census.py). Holders of the rights keep them.
SELECT Main.SP_AddRights('[[21099, 654, "ويرايش فرمول", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (656, 21099, NULL) ON CONFLICT DO NOTHING;
SELECT Main.SP_AddRights('[[21000, -3, "فرم های مشترک با سیستم های دیگر", null],
                           [21001, 21000, "دسترسی خروجی های سیستم (عمومی)", null],
                           [21002, 21001, "خروج اکسل", null],
                           [21003, 21001, "خروجی پرینت", 4],
                           [21004, 21001, "ویرایش عنوان", 4],
                           [21005, 21000, "تعريف موقعيت هاي جغرافيايي (عمومی)", null],
                           [21006, 21005, "اضافه", 5],
                           [21007, 21005, "ويرايش", 4],
                           [21008, 21005, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (30, 21002, NULL),
       (31, 21003, NULL),
       (36, 21004, NULL),
       (602, 21006, NULL),
       (603, 21007, NULL),
       (604, 21008, NULL)
ON CONFLICT DO NOTHING;
