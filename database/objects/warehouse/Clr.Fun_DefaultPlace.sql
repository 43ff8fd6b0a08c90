-- The place a new row of an item takes in a warehouse: the first place of the warehouse that holds the
-- item, else the warehouse's root place (Clr.Fun_DefaultItemPlaces, for one item).
CREATE OR REPLACE FUNCTION Clr.Fun_DefaultPlace(p_company integer, p_cellar integer, p_object integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.RNPhysical FROM Clr.Fun_DefaultItemPlaces(p_company, p_cellar, ARRAY[p_object]) d
$$;

COMMENT ON FUNCTION Clr.Fun_DefaultPlace IS
    'The default place of an item in a warehouse. Called by the automatic and contractor documents.';
