-- Stock on hand in the main unit, from the stock the documents keep (Clr.Tbl_Stock), never from their rows:
-- one row per warehouse, item and place (0: no place) with a figure other than zero, of the session's
-- company and only of the warehouses whose documents its user may view (the installation's role names the
-- company and sees every warehouse); limited to an item and a warehouse when they are given.
CREATE OR REPLACE FUNCTION Clr.Fun_InventoryObject(p_object integer DEFAULT NULL, p_cellar integer DEFAULT NULL,
                                                   p_company integer DEFAULT NULL)
RETURNS TABLE (RNCellar integer, RNObject integer, RNPhysical integer, PriValue numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company constant integer :=
        CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    -- The user's warehouses read once, as a list: the statements below then plan no function call.
    v_cellars constant integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', p_company) c);
BEGIN
    -- One item: its own statement, so that the plan kept for the session probes the item's index.
    IF p_object IS NOT NULL THEN
        RETURN QUERY
        SELECT s.RNCellar, s.RNObject, s.RNPhysical, s.Qty
          FROM Clr.Tbl_Stock s
         WHERE s.RNObject = p_object AND s.Company = v_company AND s.RNCellar = ANY (v_cellars)
           AND (p_cellar IS NULL OR s.RNCellar = p_cellar)
           AND s.Qty <> 0;
        RETURN;
    END IF;
    RETURN QUERY
    SELECT s.RNCellar, s.RNObject, s.RNPhysical, s.Qty
      FROM Clr.Tbl_Stock s
     WHERE s.Company = v_company AND s.RNCellar = ANY (v_cellars)
       AND (p_cellar IS NULL OR s.RNCellar = p_cellar)
       AND s.Qty <> 0;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_InventoryObject(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_InventoryObject(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_InventoryObject IS
    'Stock on hand per warehouse, item and place from the kept stock, in the user''s company and warehouses. Called by the goods request stock panel (Clr.Fun_RqstPanel) and every module that shows stock on hand.';
