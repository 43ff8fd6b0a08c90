-- The rights this module's windows ask that hang only under another module's tree (the system's outputs,
-- the other modules' windows its menus open): twins under its own «فرم های مشترک با سیستم های دیگر»,
-- one node a window, give the same right (Main.Tbl_RightTwins), so that a role given this module's tree
-- can do its work. Listed by tools/rights-census.py; the holders of the rights keep them.
SELECT Main.SP_AddRights('[[22200, -10, "فرم های مشترک با سیستم های دیگر", null],
                           [22201, 22200, "دسترسی خروجی های سیستم (عمومی)", null],
                           [22202, 22201, "خروج اکسل", null],
                           [22203, 22201, "خروجی پرینت", 4],
                           [22204, 22200, "تهیه گزارشات (حسابداري)", null],
                           [22205, 22204, "کاربرگ تعديلات سنواتي", null],
                           [22206, 22200, "ايجاد ديسکت بانک (حقوق و دستمزد)", null],
                           [22207, 22206, "ایجاد فایل", 5]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (30, 22202, NULL),
       (31, 22203, NULL),
       (472, 22205, NULL),
       (773, 22207, NULL)
ON CONFLICT DO NOTHING;
