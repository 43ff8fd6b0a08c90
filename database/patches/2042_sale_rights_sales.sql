-- The sale documents' other rights stand under the shop's sale forms (3180) too, where the grant of a sales
-- clerk (the rights of «فروش و حسابداری فروش») does not reach: editing, confirming, copying and taking back a
-- cancellation, the purchase price, the export records and borders, the instalments. Their twins under the
-- sales processes give the same (Sal.Fun_SaleRightTwins pairs them, every check accepts either), as 3342 does
-- for the amounts; the users who hold the shop's keep them.
SELECT Main.SP_AddRights('[[3343, 3071, "ويرايش اسناد فروش", 4], [3344, 3071, "تاييد اسناد فروش", 5],
                          [3345, 3071, "کپی از سند فروش انتخابی", 5],
                          [3346, 3071, "برگشت از ابطال اسناد فروش", 5], [3347, 3071, "نمايش قيمت خريد", 4],
                          [3348, 3071, "اطلاعات صادرات", null], [3349, 3348, "ايجاد", 5],
                          [3350, 3348, "ويرايش", 4], [3351, 3348, "حذف", 4],
                          [3352, 3348, "تاییدیه مدیر فروش", null], [3353, 3348, "تاییدیه مدیر مالی", null],
                          [3354, 3348, "تعريف مرز", null], [3355, 3354, "ايجاد", 5],
                          [3356, 3354, "ويرايش", 4], [3357, 3354, "حذف", 4],
                          [3358, 3071, "اطلاعات وصول", null], [3359, 3358, "ثبت اقساط", 5],
                          [3360, 3358, "حذف اقساط", 4]]'::jsonb);
