-- The group's user-rights window edits a member company's rights with the rights editor's right (11), which
-- hangs only under «عمومی»: its twin stands under the group tree's «فرم های مشترک با سیستم های دیگر», so that
-- a group administrator given the group's tree can set his companies' users' rights. The holders keep it.
SELECT Main.SP_AddRights('[[22036, 22000, "تنظيم محدوده دسترسي کاربران (عمومی)", null]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind) VALUES (11, 22036, NULL) ON CONFLICT DO NOTHING;
