-- A person's rights (new, edit, delete, the active box) hang under the chart's «تفضيلي», whose menu item
-- opens the persons window (the catalogue file says so for a new database); they hung under the currency's
-- node, where no administrator looked for them and a refusal named «تعریف ارز». Holders keep them.
UPDATE Main.Tbl_SystemActionForms SET acParent = 415 WHERE RecNo IN (416, 417, 418, 419) AND acParent = 444;

-- A custodian is a person, made from the custodians' list of the places window: the fixed assets' tree
-- shows the persons' rights too, as twins under its «فرم های مشترک با سیستم های دیگر». The holders of the
-- rights keep them.
SELECT Main.SP_AddRights('[[21228, 21200, "تفضيلي (عمومی)", null],
                           [21229, 21228, "اضافه", 5], [21230, 21228, "ويرايش", 4], [21231, 21228, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (416, 21229, NULL), (417, 21230, NULL), (418, 21231, NULL)
ON CONFLICT DO NOTHING;
