-- The rights this module's windows ask that hang only under another module's tree (the system's outputs,
-- the other modules' windows its menus open): twins under its own «فرم های مشترک با سیستم های دیگر»,
-- one node a window, give the same right (Main.Tbl_RightTwins), so that a role given this module's tree
-- can do its work. Listed by tools/rights-census.py; the holders of the rights keep them.
SELECT Main.SP_AddRights('[[20600, -1, "فرم های مشترک با سیستم های دیگر", null],
                           [20601, 20600, "دسترسی خروجی های سیستم (عمومی)", null],
                           [20602, 20601, "خروج اکسل", null],
                           [20603, 20601, "خروجی پرینت", 4],
                           [20604, 20600, "تهیه گزارشات (حسابداري)", null],
                           [20605, 20604, "مرور حسابها", null],
                           [20606, 20600, "تعريف کدينگ سيستم (حقوق و دستمزد)", null],
                           [20607, 20606, "حذف", 4],
                           [20608, 20600, "گزارشات (فاکتور خرید)", null],
                           [20609, 20608, "گزارش صورت وضعیت طرف تجاری", null]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (30, 20602, NULL),
       (31, 20603, NULL),
       (469, 20605, NULL),
       (764, 20607, NULL),
       (3261, 20609, NULL)
ON CONFLICT DO NOTHING;
