-- The names of a score table's source: a data-dictionary table (a key from 1 to 99999) by its catalogue
-- names, a coding type of the table's owner (100000 and up) by its title and the codings' table; no row for a
-- source not chosen (0 or below) or not found.
CREATE OR REPLACE FUNCTION Main.Fun_ScoreSourceName(p_source integer, p_system integer)
RETURNS TABLE (NameFA text, NameEN text) LANGUAGE sql STABLE AS $$
    SELECT c.TableNameFA::text, c.TableNameEN::text FROM Rpt.Tbl_CatalogTables c
     WHERE p_source BETWEEN 1 AND 99999 AND c.RecNo = p_source
    UNION ALL
    SELECT k.ctTitle::text, 'Main.Tbl_Codings' FROM Main.Tbl_CodingTypes k
     WHERE p_source >= 100000 AND k.ID = p_source AND k.ctSystem = p_system
$$;
GRANT EXECUTE ON FUNCTION Main.Fun_ScoreSourceName(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_ScoreSourceName IS
    'The Persian and English names of a score table''s source. Read by Main.View_DefineTableNames.';
