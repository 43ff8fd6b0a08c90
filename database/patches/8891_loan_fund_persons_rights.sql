-- A loan fund's member is a person, picked or made from the persons' list of the staff window: the loan
-- fund's tree shows the persons' rights too, as twins under its «فرم های مشترک با سیستم های دیگر», so that an
-- officer given the whole of the tree can make the people the fund lends to. The holders keep them.
SELECT Main.SP_AddRights('[[22828, 22800, "تفضيلي (عمومی)", null],
                           [22829, 22828, "اضافه", 5], [22830, 22828, "ويرايش", 4], [22831, 22828, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (416, 22829, NULL), (417, 22830, NULL), (418, 22831, NULL)
ON CONFLICT DO NOTHING;
