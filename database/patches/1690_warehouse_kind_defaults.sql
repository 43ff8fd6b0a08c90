-- The warehouse kinds' default settings read the inventory kinds as the kinds' default action makes them:
-- kind 7 is trading goods, bought and returned as the other purchased kinds, and no default kind is the
-- waste one, so the waste warehouse is any kind the company chooses. Companies whose settings still hold
-- the old defaults get the new ones (dbo.SP_Clr_DefaultSetupDocuments gives them to new companies).
UPDATE Tbl_Clr_SetupDocuments s
   SET KindCellar = CASE WHEN s.KindCellar = '1,2,3,4,6' THEN '1,2,3,4,6,7'
                         WHEN s.KindCellar = '1,2,3,4' THEN '1,2,3,4,7'
                         ELSE '1,2,3,4,5,6,7,8' END
 WHERE (s.IndexKind IN (1002, 1003, 1081, 1082, 1091, 1092, 1013, 1167, 1168, 1017, 1172, 4003, 1014)
        AND s.KindCellar = '1,2,3,4,6')
    OR (s.IndexKind IN (1169, 1170) AND s.KindCellar = '1,2,3,4')
    OR (s.IndexKind IN (1010, 1011, 1130, 1131) AND s.KindCellar = '7')
    OR (s.IndexKind = 1129 AND s.KindCellar = '1,2,3,4,5,6,8');
UPDATE Tbl_Clr_SetupDocuments s SET StateFormal = '1,2,3,4,5,6,7,8'
 WHERE (s.IndexKind IN (1011, 1131) AND s.StateFormal = '1,2,3,4,5,6,8')
    OR (s.IndexKind = 1129 AND s.StateFormal = '7');
