-- Stock movements for every module: one row per warehouse document row, signed by its kind, in the user's
-- company and warehouses (Clr.Fun_InventoryMovements, which also takes an item, warehouse, year and date
-- for reads that must be quick). Summed per item and warehouse it gives the kept stock of Clr.Tbl_Stock;
-- windows that only need that figure read it through Clr.Fun_InventoryObject.
DROP VIEW IF EXISTS Clr.View_InventoryObject;
CREATE VIEW Clr.View_InventoryObject WITH (security_invoker = true) AS
SELECT m.Company, m.DocumentDate, m.RNCellar, m.RNObject, m.PriValue, m.ForValue, m.RNScruple, m.FiscalYear,
       m.IndexDocument, m.DRecNo, m.RefRecNo, m.SerialObject, m.DRNPhysical
  FROM Clr.Fun_InventoryMovements() m;
GRANT SELECT ON Clr.View_InventoryObject TO tarvanel_user;
COMMENT ON VIEW Clr.View_InventoryObject IS
    'Signed stock movements per warehouse document row, in the user''s company and warehouses. Read by the modules that sum stock at a date or in a fiscal year.';
