-- The table a data-dictionary entry names, as the server knows it (its name as stored there may carry
-- brackets and any case); null when the entry or the table is missing.
CREATE OR REPLACE FUNCTION Main.Fun_CatalogRelation(p_table integer)
RETURNS regclass LANGUAGE sql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
    SELECT to_regclass(lower(replace(replace(t.TableNameEN, '[', ''), ']', '')))
      FROM Rpt.Tbl_CatalogTables t WHERE t.RecNo = p_table
$$;
REVOKE ALL ON FUNCTION Main.Fun_CatalogRelation(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_CatalogRelation(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_CatalogRelation IS
    'The table a data-dictionary entry names, or null. Read by Main.Fun_ScoreSourceRows.';
