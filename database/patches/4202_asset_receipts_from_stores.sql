-- Receipts from the product store have rights of their own, as the other acquisition kinds do.
SELECT Main.SP_AddRights('[[3548, 3531, "دريافت از انبار محصول", null],
    [3549, 3548, "ايجاد", 5], [3550, 3548, "ويرايش", 4], [3551, 3548, "حذف", 4],
    [3552, 3548, "اطلاعات حسابها", null], [3553, 3552, "ويرايش", 4]]'::jsonb);
