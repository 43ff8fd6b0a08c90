-- The group memberships of goods and services in one list: a goods item in its goods group (kind 1), a
-- service in its service group (kind 2). Read as the user.
CREATE OR REPLACE VIEW dbo.View_Clr_AllGroupObjectServices WITH (security_invoker = true) AS
SELECT g.RecNo, g.Company, g.RNObject, g.RNGroup, 1 AS KindOfService
  FROM Tbl_Clr_GroupObject g
UNION
SELECT s.RecNo, s.Company, s.RefService, s.RefGroup, 2
  FROM Sal.Tbl_GroupServiceDetail s;
GRANT SELECT ON dbo.View_Clr_AllGroupObjectServices TO tarvanel_user;

COMMENT ON VIEW dbo.View_Clr_AllGroupObjectServices IS
    'Goods in their goods groups (kind 1) and services in their service groups (kind 2). Read by the account assignment of purchase invoice rows.';
