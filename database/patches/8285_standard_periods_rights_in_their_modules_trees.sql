-- The standard periods' window is the warehouse's, and so are its rights (1316-1318, under «انبار»); the
-- budget, cost accounting and production menus open it for their own periods: a user given one of those
-- trees could open the window and make no period. Twins stand under each menu entry's own node.
SELECT Main.SP_AddRights('[[21873, 7036, "جديد", 5], [21874, 7036, "ويرايش", 4], [21875, 7036, "حذف", 4],
                           [21449, 7091, "جديد", 5], [21450, 7091, "ويرايش", 4], [21451, 7091, "حذف", 4],
                           [21646, 7210, "جديد", 5], [21647, 7210, "ويرايش", 4], [21648, 7210, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (1316, 21873, NULL), (1317, 21874, NULL), (1318, 21875, NULL),
       (1316, 21449, NULL), (1317, 21450, NULL), (1318, 21451, NULL),
       (1316, 21646, NULL), (1317, 21647, NULL), (1318, 21648, NULL)
ON CONFLICT DO NOTHING;
