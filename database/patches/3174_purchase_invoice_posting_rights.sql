-- The voucher of purchase invoices is issued and taken back in the warehouse's posting window under the
-- warehouse's rights 1280 (its menu), 1282 (issue) and 1283 (take back), which stand under «حسابداری انبار»
-- where the grant of a purchasing clerk (the rights of «تدارکات و خرید») does not reach: the clerk saw the
-- purchasing menu's posting items and could use none. Their twins under «حسابداری خرید» give the same, as the
-- purchase invoice's own twins do. The posting run still takes only documents of kinds the user may read.
SELECT Main.SP_AddRights('[[2170, 2120, "صدور سند حسابداری فاکتور خرید", null], [2171, 2170, "صدور سند", 4],
                           [2172, 2170, "حذف سند", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1280, 2170, NULL), (1282, 2171, NULL), (1283, 2172, NULL)
ON CONFLICT DO NOTHING;
