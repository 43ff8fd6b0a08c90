-- The goods and services of the active lines of each contract, with the contract's key: a decreasing
-- line's quantities count negative, so that a contract's quantity of an item is the sum over this view.
CREATE OR REPLACE VIEW Sal.View_ObjectTreaty WITH (security_invoker = true) AS
SELECT o.Company, d.RefTreaty, o.RefRecNo, o.DRecNo, d.Priority, o.Row, o.RefObject, o.KindOfService, o.RefScruple,
       d.IndexKind * o.Qty AS Qty, d.IndexKind * o.PriQty AS PriQty, d.IndexKind * coalesce(o.ForQty, 0) AS ForQty,
       o.Rate, o.RNValuta, o.CurRate
  FROM Sal.Tbl_ObjectTreaty o
  JOIN Sal.Tbl_DetailTreaty d ON d.Company = o.Company AND d.RecNo = o.RefRecNo
 WHERE d.IsActive = 1;

GRANT SELECT ON Sal.View_ObjectTreaty TO tarvanel_user;

COMMENT ON VIEW Sal.View_ObjectTreaty IS
    'Items of the active contract lines with their contract, quantities signed by the line''s kind. Read by the quantity guard (Sal.Fun_TreatyExcess) and the sale document window.';
