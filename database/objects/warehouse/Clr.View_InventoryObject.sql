-- Stock movements for every module: one row per warehouse document row, signed by its kind, in the user's
-- company and warehouses, whatever document kinds the user may read (a stock figure counts every kind; only
-- quantities and keys leave, never prices); the installation's role sees every company. Summed per item and
-- warehouse it gives the kept stock of Clr.Tbl_Stock; windows that only need that figure read it through
-- Clr.Fun_InventoryObject. A view of the rows rather than of Clr.Fun_InventoryMovements, so that a reader's
-- filters (an item, a warehouse, a year, a date: leakproof comparisons, which the barrier lets through)
-- reach the rows' index; the barrier keeps any other condition of the reader's after the view's own.
DROP VIEW IF EXISTS Clr.View_InventoryObject;
CREATE VIEW Clr.View_InventoryObject WITH (security_barrier = true) AS
SELECT d.Company, d.DDocumentDate::varchar AS DocumentDate, d.DRNCellar AS RNCellar, d.RNObject,
       Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue AS PriValue,
       Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue AS ForValue, d.RNScruple,
       d.DFiscalYear::varchar AS FiscalYear, d.DIndexDocument AS IndexDocument, d.DRecNo, d.RefRecNo,
       d.SerialObject::varchar AS SerialObject, d.RNPhysical AS DRNPhysical
  FROM Tbl_Clr_DetailDocument d
 WHERE Main.Fun_IsInstallationRole()
UNION ALL
SELECT d.Company, d.DDocumentDate::varchar, d.DRNCellar, d.RNObject,
       Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue,
       Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue, d.RNScruple,
       d.DFiscalYear::varchar, d.DIndexDocument, d.DRecNo, d.RefRecNo, d.SerialObject::varchar, d.RNPhysical
  FROM Tbl_Clr_DetailDocument d
 WHERE NOT Main.Fun_IsInstallationRole() AND d.Company = Main.Fun_SessionCompany()
   AND d.DRNCellar = ANY (ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c));
GRANT SELECT ON Clr.View_InventoryObject TO tarvanel_user;
COMMENT ON VIEW Clr.View_InventoryObject IS
    'Signed stock movements per warehouse document row, in the user''s company and warehouses. Read by the modules that sum stock at a date or in a fiscal year.';
