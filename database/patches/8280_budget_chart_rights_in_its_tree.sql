-- The budget chart's group, general and subsidiary accounts and detail accounts are kept under the
-- accounting chart's rights (a user holds the same right for a budget level and the ledger's level of the
-- same name), which hang under «عمومی» only: a budget officer given the whole budget tree could make no
-- budget code. Their twins stand under the budget tree's own «گروه», «کل», «معين» and «تفضيلي».
SELECT Main.SP_AddRights('[[7002, 7001, "اضافه", 5], [7003, 7001, "ويرايش", 4], [7004, 7001, "حذف", 4],
                           [7006, 7005, "اضافه", 5], [7007, 7005, "ويرايش", 4], [7008, 7005, "حذف", 4],
                           [7009, 7005, "فعال/غیر فعال", 4],
                           [7011, 7010, "اضافه", 5], [7012, 7010, "ويرايش", 4], [7013, 7010, "حذف", 4],
                           [7014, 7010, "فعال/غیر فعال", 4],
                           [7016, 7015, "اضافه", 5], [7017, 7015, "ويرايش", 4], [7018, 7015, "حذف", 4],
                           [7019, 7015, "فعال/غیر فعال", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (402, 7002, NULL), (403, 7003, NULL), (404, 7004, NULL),
       (406, 7006, NULL), (407, 7007, NULL), (408, 7008, NULL), (409, 7009, NULL),
       (411, 7011, NULL), (412, 7012, NULL), (413, 7013, NULL), (414, 7014, NULL),
       (416, 7016, NULL), (417, 7017, NULL), (418, 7018, NULL), (419, 7019, NULL)
ON CONFLICT DO NOTHING;
