-- The places new rows of items take in a warehouse, for many items at once: each item's first place of the
-- warehouse that holds it, else the warehouse's root place (an item null or held nowhere there). One read
-- of the warehouse's places for a document's rows, not a look-up a row; a plain SQL function with its
-- tables named by schema, so that it is inlined into its caller's statement.
CREATE OR REPLACE FUNCTION Clr.Fun_DefaultItemPlaces(p_company integer, p_cellar integer, p_objects integer[])
RETURNS TABLE (RNObject integer, RNPhysical integer) LANGUAGE sql STABLE AS $$
    SELECT k.Obj, coalesce(h.RecNo, (SELECT p.RecNo FROM dbo.Tbl_Clr_PhysicalPlace p
                                      WHERE p.Company = p_company AND p.RNCellar = p_cellar AND p.RNChild = 0
                                      ORDER BY p.RecNo LIMIT 1))
      FROM (SELECT DISTINCT o.Obj FROM unnest(p_objects) o(Obj)) k
      LEFT JOIN (SELECT x.RNObject, min(p.RecNo) AS RecNo
                   FROM dbo.Tbl_Clr_PhysicalPlace p
                   JOIN dbo.Tbl_Clr_PhysicalPlaceObject x ON x.Company = p.Company AND x.RNPhysical = p.RecNo
                  WHERE p.Company = p_company AND p.RNCellar = p_cellar AND x.RNObject = ANY (p_objects)
                  GROUP BY x.RNObject) h ON h.RNObject = k.Obj
$$;

COMMENT ON FUNCTION Clr.Fun_DefaultItemPlaces IS
    'The default places of items in a warehouse. Called by Clr.Fun_DefaultPlace and the daily report''s documents.';
