-- A cost centre is a costing station once it is filed into a detail-account group (the centres' «گروه تفضیلی»),
-- and the memberships' table asks the detail accounts' right 415, which hangs under «عمومی» only: its twin
-- stands under the cost tree's «سرفصل حسابها (عمومی)», beside the centres. The groups themselves are the
-- chart's, made in «تفضيلي» by whoever holds it.
SELECT Main.SP_AddRights('[[21454, 21438, "گروه تفضیلی مراکز مسئوليت", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (415, 21454, NULL) ON CONFLICT DO NOTHING;
