-- The net contract quantity and rate of each item of a purchase contract, over its active details: the
-- quantities of increasing details added and of decreasing ones taken off; the rate the one of the latest
-- active detail that names the item (an amendment's rate replaces the earlier one, it does not add to it).
CREATE OR REPLACE VIEW dbo.View_Buy_ObjectTreaty WITH (security_invoker = true) AS
SELECT t1.Company, t1.RefTreaty, t2.RefObject, t2.KindOfService,
       sum(t2.PriQty * t1.IndexKind) AS PriQty, sum(t2.ForQty * t1.IndexKind) AS ForQty,
       (array_agg(t2.Rate ORDER BY t1.Priority DESC, t2.Row DESC))[1] AS Rate
  FROM dbo.Tbl_Buy_DetailTreaty t1
  JOIN dbo.Tbl_Buy_ObjectTreaty t2 ON t2.Company = t1.Company AND t2.RefRecNo = t1.RecNo
 WHERE t1.IsActive = 1
 GROUP BY t1.Company, t1.RefTreaty, t2.RefObject, t2.KindOfService;
GRANT SELECT ON dbo.View_Buy_ObjectTreaty TO tarvanel_user;

COMMENT ON VIEW dbo.View_Buy_ObjectTreaty IS
    'Net contract quantity and current rate per item of a purchase contract, over its active details. Read by the service purchase rows and the goods requests under a contract.';
