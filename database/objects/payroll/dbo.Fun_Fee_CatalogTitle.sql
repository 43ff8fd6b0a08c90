-- The title of a catalogue table's row by its key, for a coded item linked to a catalogue table, from the
-- rows dbo.Fun_Fee_CatalogChoices offers. Null for any other table or a key it lacks. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_CatalogTitle(p_company integer, p_table integer, p_key text)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    SELECT c.Title FROM dbo.Fun_Fee_CatalogChoices(p_company, p_table) c WHERE c.Key = btrim(p_key) LIMIT 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_CatalogTitle(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_CatalogTitle(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_CatalogTitle IS
    'The title of a catalogue row by its key (insurances, employment types, cost centres, chart nodes). Read by the decree information items.';
