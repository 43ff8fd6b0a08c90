-- The place a new row of an item takes in a warehouse: the first place of the warehouse that holds the
-- item, else the warehouse's root place.
CREATE OR REPLACE FUNCTION Clr.Fun_DefaultPlace(p_company integer, p_cellar integer, p_object integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT p.RecNo FROM Tbl_Clr_PhysicalPlace p
           JOIN Tbl_Clr_PhysicalPlaceObject x ON x.Company = p.Company AND x.RNPhysical = p.RecNo
          WHERE p.Company = p_company AND p.RNCellar = p_cellar AND x.RNObject = p_object
          ORDER BY p.RecNo LIMIT 1),
        (SELECT p.RecNo FROM Tbl_Clr_PhysicalPlace p
          WHERE p.Company = p_company AND p.RNCellar = p_cellar AND p.RNChild = 0 ORDER BY p.RecNo LIMIT 1))
$$;

COMMENT ON FUNCTION Clr.Fun_DefaultPlace IS
    'The default place of an item in a warehouse. Called by the automatic and contractor documents.';
