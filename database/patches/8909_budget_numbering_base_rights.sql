-- A budget voucher is numbered by the budget system's base of «مبناي شماره گذاري عطف اسناد», which its
-- window names when the base is missing: twins of the system menu (which shows its entries by their own
-- rights) and of that window with its actions, under the budget's «فرم های مشترک با سیستم های دیگر», so
-- that a user given only the budget tree sets the base his vouchers need.
SELECT Main.SP_AddRights('[[21880, 21800, "تنظيمات سيستم (عمومی)", null],
                           [21881, 21800, "مبناي شماره گذاري عطف اسناد (عمومی)", null],
                           [21882, 21881, "اضافه", 5],
                           [21883, 21881, "ويرايش", 4],
                           [21884, 21881, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1, 21880, NULL), (20, 21881, NULL), (21, 21882, NULL), (22, 21883, NULL), (23, 21884, NULL)
ON CONFLICT DO NOTHING;
