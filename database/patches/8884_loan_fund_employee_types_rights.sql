-- The loan fund's bar opens the employment kinds' window, whose members' employment records need a kind:
-- its rights stand as twins under the loan fund tree's «فرم های مشترک با سیستم های دیگر» too, so that an
-- officer given the whole of the tree can make them. The holders keep them.
SELECT Main.SP_AddRights('[[22832, 22800, "انواع استخدامي", null],
                           [22833, 22832, "ايجاد", 5], [22834, 22832, "ويرايش", 4], [22835, 22832, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (610, 22833, NULL), (611, 22834, NULL), (612, 22835, NULL)
ON CONFLICT DO NOTHING;
