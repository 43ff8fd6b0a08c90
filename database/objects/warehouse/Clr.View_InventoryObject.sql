-- Stock on hand for every module, per warehouse, item and place, in the item's two units: the kept stock of
-- the session's company in the warehouses whose documents its user may view (Clr.Fun_InventoryObject).
CREATE OR REPLACE VIEW Clr.View_InventoryObject WITH (security_invoker = true) AS
SELECT Main.Fun_SessionCompany() AS Company, s.RNCellar, s.RNObject, s.RNPhysical, s.PriValue,
       round(CASE WHEN coalesce(o.RNSecScruple, 0) = 0 OR coalesce(o.Each, 0) = 0 THEN 0
                  ELSE s.PriValue * o.Equal / o.Each END, 3) AS ForValue
  FROM Clr.Fun_InventoryObject() s
  JOIN Tbl_Clr_DefineObject o ON o.Company = Main.Fun_SessionCompany() AND o.RecNo = s.RNObject;
GRANT SELECT ON Clr.View_InventoryObject TO tarvanel_user;
COMMENT ON VIEW Clr.View_InventoryObject IS
    'Stock on hand in both units from the kept stock, in the user''s company and warehouses. Read by every module that shows stock on hand.';
