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
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company constant integer := Main.Fun_SessionCompany();
    v_cellars integer[];
BEGIN
    -- The user's warehouses as a list of values, read once: the statement then plans no function call,
    -- and one warehouse asked is checked here, leaving only its own filter to the rows' index.
    IF NOT v_installation THEN
        v_cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument') c);
        IF p_cellar IS NOT NULL AND p_cellar <> ALL (v_cellars) THEN
            RETURN;
        END IF;
    END IF;
    -- One item in one warehouse, as the stock checks ask it of a user's session: every filter given, so the
    -- plan kept for the session serves any values by the rows' index, with no planning on each call.
    IF NOT v_installation AND p_object IS NOT NULL AND p_cellar IS NOT NULL AND p_fiscalyear IS NOT NULL
       AND p_date IS NOT NULL THEN
        RETURN QUERY
        SELECT d.Company, d.DDocumentDate::varchar, d.DRNCellar, d.RNObject,
               Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue,
               Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue,
               d.RNScruple, d.DFiscalYear::varchar, d.DIndexDocument, d.DRecNo, d.RefRecNo, d.SerialObject::varchar,
               d.RNPhysical
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
           AND d.DFiscalYear = p_fiscalyear AND d.DDocumentDate <= p_date;
        RETURN;
    END IF;
    -- Otherwise only the filters given, planned for their values on each call: a plan kept for any value
    -- (after five calls) cannot use the rows' index and reads every row.
    RETURN QUERY EXECUTE
    'SELECT d.Company, d.DDocumentDate::varchar, d.DRNCellar, d.RNObject,
            Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue,
            Clr.Fun_KindDirection(d.DIndexDocument) * d.ForValue,
            d.RNScruple, d.DFiscalYear::varchar, d.DIndexDocument, d.DRecNo, d.RefRecNo, d.SerialObject::varchar,
            d.RNPhysical
       FROM Tbl_Clr_DetailDocument d WHERE true'
    || CASE WHEN v_installation THEN ''
            WHEN p_cellar IS NOT NULL THEN ' AND d.Company = $5'
            ELSE ' AND d.Company = $5 AND d.DRNCellar = ANY ($6)' END
    || CASE WHEN p_object IS NULL THEN '' ELSE ' AND d.RNObject = $1' END
    || CASE WHEN p_cellar IS NULL THEN '' ELSE ' AND d.DRNCellar = $2' END
    || CASE WHEN p_fiscalyear IS NULL THEN '' ELSE ' AND d.DFiscalYear = $3' END
    || CASE WHEN p_date IS NULL THEN '' ELSE ' AND d.DDocumentDate <= $4' END
    USING p_object, p_cellar, p_fiscalyear, p_date, v_company, v_cellars;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_InventoryMovements(integer, integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_InventoryMovements(integer, integer, varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_InventoryMovements IS
    'Signed stock movements per warehouse document row, in the user''s company and warehouses. Read by Clr.View_InventoryObject and by the stock checks that sum an item''s stock at a date.';
