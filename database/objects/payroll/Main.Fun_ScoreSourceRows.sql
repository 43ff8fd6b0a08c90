-- The rows a score table's source offers, each with its key and the title shown for it: a coding type's
-- codings of the owner in their order, or a data-dictionary table's rows of the company (the whole table
-- when it has no Company column) with its shown column, key order. Given the grouping chosen before it
-- (p_parent and the key chosen there), a table the data dictionary relates to the parent's shows only
-- the rows that belong to the chosen one: through its own column that names the parent, else through the
-- parent's column that names it (no row matches when the parent row names nothing). Names come from the
-- catalogue and the server's own columns, never from the caller. Read as the caller, so row security holds.
CREATE OR REPLACE FUNCTION Main.Fun_ScoreSourceRows(p_system integer, p_source integer, p_column integer,
                                                    p_parent integer DEFAULT NULL, p_parent_key text DEFAULT NULL)
RETURNS TABLE (Key text, Title text) LANGUAGE plpgsql STABLE SET search_path = dbo, Main, Rpt, pg_temp AS $$
DECLARE
    v_table regclass;
    v_key text;
    v_title text;
    v_where text := 'true';
    v_link text;
    v_parent regclass;
    v_parent_key text;
    v_value text;
BEGIN
    IF p_source >= 100000 THEN
        RETURN QUERY SELECT c.ID::text, c.cTitle::text FROM Main.Tbl_Codings c
                       JOIN Main.Tbl_CodingTypes t ON t.ID = c.cType AND t.ctSystem = p_system
                      WHERE c.cType = p_source AND c.Company = p_system ORDER BY c.cCode;
        RETURN;
    END IF;
    v_table := Main.Fun_CatalogRelation(p_source);
    IF v_table IS NULL THEN
        RETURN;
    END IF;
    v_key := Main.Fun_GetPrimaryColumnName(v_table::text, NULL);
    SELECT a.attname INTO v_title
      FROM Rpt.Tbl_CatalogColumns c JOIN pg_attribute a ON a.attrelid = v_table AND a.attname = lower(c.ColumnNameEN)
     WHERE c.DRecNo = p_column AND c.RefRecNo = p_source AND NOT a.attisdropped;
    IF v_key IS NULL THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_table AND attname = 'company' AND NOT attisdropped) THEN
        v_where := format('company = %L', p_system);
    END IF;
    IF p_parent IS NOT NULL AND p_parent BETWEEN 1 AND 99999 AND p_parent_key IS NOT NULL THEN
        SELECT a.attname INTO v_link
          FROM Rpt.Tbl_CatalogColumns c JOIN pg_attribute a ON a.attrelid = v_table AND a.attname = lower(c.ColumnNameEN)
         WHERE c.IndexFilter = 7 AND c.RefRecNo = p_source AND c.RefFilterTable = p_parent AND NOT a.attisdropped
         ORDER BY c.DRecNo LIMIT 1;
        IF v_link IS NOT NULL THEN
            v_where := v_where || format(' AND %I::text = %L', v_link, p_parent_key);
        ELSE
            v_parent := Main.Fun_CatalogRelation(p_parent);
            v_parent_key := Main.Fun_GetPrimaryColumnName(v_parent::text, NULL);
            SELECT a.attname INTO v_link
              FROM Rpt.Tbl_CatalogColumns c
              JOIN pg_attribute a ON a.attrelid = v_parent AND a.attname = lower(c.ColumnNameEN)
             WHERE c.IndexFilter = 7 AND c.RefRecNo = p_parent AND c.RefFilterTable = p_source AND NOT a.attisdropped
             ORDER BY c.DRecNo LIMIT 1;
            IF v_link IS NOT NULL AND v_parent_key IS NOT NULL THEN
                EXECUTE format('SELECT %I::text FROM %s WHERE %I::text = $1 LIMIT 1', v_link, v_parent, v_parent_key)
                   INTO v_value USING p_parent_key;
                v_where := v_where || format(' AND %I::text = %L', v_key, coalesce(nullif(v_value, ''), '0'));
            END IF;
        END IF;
    END IF;
    RETURN QUERY EXECUTE format('SELECT %I::text, %I::text FROM %s WHERE %s ORDER BY %I',
                                v_key, coalesce(v_title, v_key), v_table, v_where, v_key);
END $$;
REVOKE ALL ON FUNCTION Main.Fun_ScoreSourceRows(integer, integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_ScoreSourceRows(integer, integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_ScoreSourceRows IS
    'The key and shown title of each row a score table''s source offers, narrowed by the grouping chosen before it. Read by the score table values window.';
