-- Buy price declarations take their steps under the rights of the sale declarations beside them (status
-- changes and copies 3117, deleting 3181), so 3118-3121 are the sale factor conditions' own rights, which
-- 1241 had taken for those steps. The rows are set to what the conditions' patch gives them.
SELECT Main.SP_AddRights('[[3181, 3115, "حذف", 4]]');
UPDATE Main.Tbl_SystemActionForms f
   SET acParent = v.parent, acName = v.name, acType = v.kind
  FROM (VALUES (3118, 3067, 'تعيين شرط', NULL::integer), (3119, 3118, 'ايجاد', 5), (3120, 3118, 'ويرايش', 4),
               (3121, 3118, 'حذف', 4)) AS v (recno, parent, name, kind)
 WHERE f.RecNo = v.recno AND f.acParent = 3115;
