-- The group tree of the goods-and-services picker: each company's goods groups under the root "کالا" (-1)
-- and its service groups under the root "خدمات" (-2). A node is told apart by its kind and key
-- (RecNoTree "1_7", parent RNChildTree; the roots hang under "0"); Router is the node's path below its
-- root, so a subtree is every node whose Router begins with its own. Read as the user (its tables' rows
-- of the session's company only).
CREATE OR REPLACE VIEW dbo.View_ClrBuy_DefineGroupObjectService WITH (security_invoker = true) AS
SELECT 2 AS KindOfService, g.Company, g.RecNo,
       '2_' || g.RecNo AS RecNoTree,
       CASE WHEN g.RNChild = 0 THEN -2 ELSE g.RNChild END AS RNChild,
       '2_' || CASE WHEN g.RNChild = 0 THEN -2 ELSE g.RNChild END AS RNChildTree,
       g.GroupCode::text AS GroupCode, g.GroupName::text AS GroupName, g.KindService,
       '{-2}' || g.Router AS Router
  FROM Sal.Tbl_GroupService g
UNION ALL
SELECT 2, c.CompanyID, -2, '2_-2', 0, '0', '-2', 'خدمات', 0, '{-2}'
  FROM Tbl_Main_DefineCompany c
UNION ALL
SELECT 1, g.Company, g.RecNo,
       '1_' || g.RecNo,
       CASE WHEN g.RNChild = 0 THEN -1 ELSE g.RNChild END,
       '1_' || CASE WHEN g.RNChild = 0 THEN -1 ELSE g.RNChild END,
       g.CodeGroup::text, g.NameGroup::text, 0,
       '{-1}' || coalesce(g.Router, '{' || g.RecNo || '}')
  FROM Tbl_Clr_DefineGroupObject g
UNION ALL
SELECT 1, c.CompanyID, -1, '1_-1', 0, '0', '-1', 'کالا', 0, '{-1}'
  FROM Tbl_Main_DefineCompany c;
GRANT SELECT ON dbo.View_ClrBuy_DefineGroupObjectService TO tarvanel_user;
