-- Whether an item's group keeps stock per value of a per-row special (a special with ControlStock).
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialStockKept(p_company integer, p_object integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject g
                     JOIN Clr.Tbl_DefineGroupObjectSpec c ON c.Company = g.Company AND c.RNGroup = g.RNGroup
                                                         AND c.SpecType = 2 AND c.ControlStock = 1
                    WHERE g.Company = p_company AND g.RNObject = p_object)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_SpecialStockKept(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_SpecialStockKept IS
    'Whether an item''s stock is checked per attribute text. Called by Clr.Trg_Clr_SpecialStock and Clr.SP_CheckSpecialStock.';
