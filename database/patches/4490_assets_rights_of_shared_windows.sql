-- The rights this module's windows ask that hang only under another module's tree (the system's outputs,
-- the other modules' windows its menus open): twins under its own «فرم های مشترک با سیستم های دیگر»,
-- one node a window, give the same right (Main.Tbl_RightTwins), so that a role given this module's tree
-- can do its work. Listed by tools/rights-census.py; the holders of the rights keep them.
SELECT Main.SP_AddRights('[[21200, -7, "فرم های مشترک با سیستم های دیگر", null],
                           [21201, 21200, "دسترسی خروجی های سیستم (عمومی)", null],
                           [21202, 21201, "خروج اکسل", null],
                           [21203, 21201, "خروجی پرینت", 4],
                           [21204, 21200, "مراکز مسئوليت (عمومی)", null],
                           [21205, 21204, "ايجاد", 5],
                           [21206, 21200, "فعالیت (عمومی)", null],
                           [21207, 21206, "اضافه", 5],
                           [21208, 21200, "تعريف موقعيت هاي جغرافيايي (عمومی)", null],
                           [21209, 21208, "اضافه", 5],
                           [21210, 21208, "ويرايش", 4],
                           [21211, 21208, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (30, 21202, NULL),
       (31, 21203, NULL),
       (421, 21205, NULL),
       (426, 21207, NULL),
       (602, 21209, NULL),
       (603, 21210, NULL),
       (604, 21211, NULL)
ON CONFLICT DO NOTHING;
-- A depreciation rule's «فعال» asks the totals' right 409: its twin stands under the rules' own window.
SELECT Main.SP_AddRights('[[21220, 3505, "فعال", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (409, 21220, NULL) ON CONFLICT DO NOTHING;
