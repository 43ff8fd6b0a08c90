-- An item's stock at the start of a standard period, in its main unit: its movements dated on or before the
-- period's first day, in the reader's warehouses (Clr.View_InventoryObject).
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_OpeningStock(p_company integer, p_object integer, p_period integer)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(m.PriValue), 0)
      FROM Clr.View_InventoryObject m
      JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = m.Company AND p.RecNo = p_period
     WHERE m.Company = p_company AND m.RNObject = p_object AND m.DocumentDate <= p.StartDate
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_OpeningStock(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_OpeningStock IS
    'An item''s stock up to a period''s first day. Called by the production and purchase forecasts'' pickers and derivations.';
