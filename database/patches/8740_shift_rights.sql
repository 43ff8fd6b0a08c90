-- The shifts' window edited under the banks' edit right (433, whose catalogue row hangs under «تعريف بانک و
-- شعبه بانکي») and deleted under the Moeins' (413), so no module's user could edit or delete a shift without
-- the banks' or the chart's rights. The shifts' edit and delete get rights of their own under the budget's
-- «تعریف شیفت کاری», with twins under the production's entry and the costing tree's twin of the budget's, the
-- window's other homes (its add stays 426, which those trees give); the users who held the shift entry with
-- the old rights keep what they could do.
SELECT Main.SP_AddRights('[[21691, 7093, "ويرايش", 4], [21692, 7093, "حذف", 4],
                           [21693, 7212, "اضافه", 5], [21694, 7212, "ويرايش", 4], [21695, 7212, "حذف", 4],
                           [21696, 21432, "ويرايش", 4], [21697, 21432, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (426, 21693, NULL), (21691, 21694, NULL), (21692, 21695, NULL), (21691, 21696, NULL),
       (21692, 21697, NULL)
ON CONFLICT DO NOTHING;
-- 413 is the Moeins' delete, no longer the shifts'.
UPDATE Main.Tbl_SystemActionForms SET acParent = 410 WHERE RecNo = 413 AND acParent = 7093;
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT a.Company, a.UserID, n.New
  FROM Tbl_Main_DefineAccessUser a
  JOIN (VALUES (433, 21691), (413, 21692)) n(Old, New) ON n.Old = a.StateIndex
 WHERE EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser e
                WHERE e.Company = a.Company AND e.UserID = a.UserID AND e.StateIndex = 7093)
ON CONFLICT DO NOTHING;
-- Who holds the production's or the costing's shift entry holds its new children, as its tick would give.
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT a.Company, a.UserID, f.RecNo
  FROM Tbl_Main_DefineAccessUser a
  JOIN Main.Tbl_SystemActionForms f ON f.acParent = a.StateIndex AND f.RecNo BETWEEN 21693 AND 21697
 WHERE a.StateIndex IN (7212, 21432)
ON CONFLICT DO NOTHING;
UPDATE Main.Tbl_TableRights SET UpdateRight = 21691, DeleteRight = 21692
 WHERE SchemaName = 'dbo' AND TableName = 'tbl_main_defineshiftwork';
