-- A group company's vouchers are numbered by the accounting system's base of «مبناي شماره گذاري عطف اسناد»,
-- which the refusal names in the system menu: twins of that menu (which shows its entries by their own
-- rights) and of the window with its actions, under the group's «فرم های مشترک با سیستم های دیگر», so that
-- a member company's default user sets its own base.
SELECT Main.SP_AddRights('[[22986, 22000, "تنظيمات سيستم (عمومی)", null],
                           [22987, 22000, "مبناي شماره گذاري عطف اسناد (عمومی)", null],
                           [22988, 22987, "اضافه", 5],
                           [22989, 22987, "ويرايش", 4],
                           [22990, 22987, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1, 22986, NULL), (20, 22987, NULL), (21, 22988, NULL), (22, 22989, NULL), (23, 22990, NULL)
ON CONFLICT DO NOTHING;
