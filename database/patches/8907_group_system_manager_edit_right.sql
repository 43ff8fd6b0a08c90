-- The system manager's edit (the date basis a member company's first year is counted in) beside its
-- twin of the window (8906), so that the group's tree lets a member company's default user save it.
SELECT Main.SP_AddRights('[[22985, 22984, "ويرايش", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (28, 22985, NULL) ON CONFLICT DO NOTHING;
