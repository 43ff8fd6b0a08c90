-- A good needs its inventory kind, and the production planner, who defines his products in «کالا», had no
-- window for the kinds in his tree: the production menu offers «انواع موجودی», and twins of its rights
-- hang under the production's «فرم های مشترک با سیستم های دیگر».
SELECT Main.SP_AddRights('[[21651, 21600, "انواع موجودي (انبار)", null],
                           [21652, 21651, "ايجاد", 5],
                           [21653, 21651, "ويرايش", 4],
                           [21654, 21651, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1018, 21651, NULL), (1019, 21652, NULL), (1020, 21653, NULL), (1021, 21654, NULL)
ON CONFLICT DO NOTHING;
