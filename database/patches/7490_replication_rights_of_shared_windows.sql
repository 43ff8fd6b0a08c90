-- The rights this module's windows ask that hang only under another module's tree (the system's outputs,
-- the other modules' windows its menus open): twins under its own «فرم های مشترک با سیستم های دیگر»,
-- one node a window, give the same right (Main.Tbl_RightTwins), so that a role given this module's tree
-- can do its work. Listed by tools/rights-census.py; the holders of the rights keep them.
SELECT Main.SP_AddRights('[[22400, -8, "فرم های مشترک با سیستم های دیگر", null],
                           [22401, 22400, "ابتدای دوره (انبار)", null],
                           [22402, 22401, "معین گذاری", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (4041, 22402, NULL)
ON CONFLICT DO NOTHING;
