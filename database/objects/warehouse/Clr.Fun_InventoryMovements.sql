-- The stock movements of the warehouse documents' rows, one per row, its quantities signed by its kind's
-- direction as the kept stock counts them (0 for kinds that move nothing, which are still listed): of the
-- session's company and the warehouses whose documents its user may view, whatever document kinds the user
-- may read, since a stock figure must count every kind; only quantities and keys leave, never prices. The
-- installation's role sees every company. Limited to an item, a warehouse, a fiscal year and rows up to a
-- date when they are given, so that those reads use the rows' index.
CREATE OR REPLACE FUNCTION Clr.Fun_InventoryMovements(p_object integer DEFAULT NULL, p_cellar integer DEFAULT NULL,
                                                      p_fiscalyear varchar DEFAULT NULL,
                                                      p_date varchar DEFAULT NULL)
RETURNS TABLE (Company integer, DocumentDate varchar, RNCellar integer, RNObject integer, PriValue numeric,
               ForValue numeric, RNScruple integer, FiscalYear varchar, IndexDocument integer, DRecNo integer,
               RefRecNo integer, SerialObject varchar, DRNPhysical integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company constant integer := Main.Fun_SessionCompany();
BEGIN
    RETURN QUERY
    SELECT d.Company, d.DDocumentDate::varchar, d.DRNCellar, d.RNObject,
           Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue,
           Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue,
           d.RNScruple, d.DFiscalYear::varchar, d.DIndexDocument, d.DRecNo, d.RefRecNo, d.SerialObject::varchar,
           d.RNPhysical
      FROM Tbl_Clr_DetailDocument d
     WHERE (v_installation
            OR (d.Company = v_company
                AND d.DRNCellar IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c)))
       AND (p_object IS NULL OR d.RNObject = p_object)
       AND (p_cellar IS NULL OR d.DRNCellar = p_cellar)
       AND (p_fiscalyear IS NULL OR d.DFiscalYear = p_fiscalyear)
       AND (p_date IS NULL OR d.DDocumentDate <= p_date);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_InventoryMovements(integer, integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_InventoryMovements(integer, integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_InventoryMovements IS
    'Signed stock movements per warehouse document row, in the user''s company and warehouses. Read by Clr.View_InventoryObject and by the stock checks that sum an item''s stock at a date.';
