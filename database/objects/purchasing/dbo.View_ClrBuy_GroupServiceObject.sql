-- The members of the picker's groups, one row per group and member (a group without members once, with no
-- member): goods items of the goods groups, services of the service groups, with the group's path under
-- its root ("{-1}" goods, "{-2}" services) and the service group's kind (0 for goods groups); and each
-- company's two roots. Read as the user.
CREATE OR REPLACE VIEW dbo.View_ClrBuy_GroupServiceObject WITH (security_invoker = true) AS
SELECT 2 AS KindOfService, g.Company, CASE WHEN g.RNChild = 0 THEN -2 ELSE g.RNChild END AS RNChild,
       g.RecNo, g.GroupCode::text AS GroupCode, g.GroupName::text AS GroupName, m.RefService,
       '{-2}' || g.Router AS Router, g.KindService
  FROM Sal.Tbl_GroupService g
  LEFT JOIN Sal.Tbl_GroupServiceDetail m ON m.Company = g.Company AND m.RefGroup = g.RecNo
UNION ALL
SELECT 1, g.Company, CASE WHEN g.RNChild = 0 THEN -1 ELSE g.RNChild END, g.RecNo, g.CodeGroup::text,
       g.NameGroup::text, m.RNObject, '{-1}' || coalesce(g.Router, '{' || g.RecNo || '}'), 0
  FROM Tbl_Clr_DefineGroupObject g
  LEFT JOIN Tbl_Clr_GroupObject m ON m.Company = g.Company AND m.RNGroup = g.RecNo
UNION ALL
SELECT k.Kind, c.CompanyID, 0, -k.Kind, (-k.Kind)::text, CASE k.Kind WHEN 1 THEN 'کالا' ELSE 'خدمات' END, 0,
       '{' || -k.Kind || '}', 0
  FROM Tbl_Main_DefineCompany c CROSS JOIN (VALUES (1), (2)) AS k(Kind);
GRANT SELECT ON dbo.View_ClrBuy_GroupServiceObject TO tarvanel_user;
