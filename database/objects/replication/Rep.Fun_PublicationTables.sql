-- The tables of a publication and what the engine needs of each: whether it exists, whether its rows
-- can be told apart on the receiver (a primary key, or the whole row as replica identity), whether its
-- row filter's columns (Company, StatusSend) are part of what an update or delete carries, and whether it
-- is a key counter, which is never published (each server counts its own keys in its own range).
CREATE OR REPLACE FUNCTION Rep.Fun_PublicationTables(p_company integer, p_publisher_recno integer)
RETURNS TABLE (RefTable integer, SchemaName text, TableName text, Relation regclass, HasIdentity boolean,
               FilterInIdentity boolean, KeyCounter boolean, RowFilter text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH t AS (
        SELECT d.RecNo, lower(d.SchemaName) AS s, lower(d.TableName) AS n,
               to_regclass(format('%I.%I', lower(d.SchemaName), lower(d.TableName))) AS rel
          FROM Rep.Tbl_TablePublisher tp
          JOIN Main.Tbl_DicTable d ON d.RecNo = tp.RefTable
         WHERE tp.Company = p_company AND tp.RefPublisher = p_publisher_recno)
    SELECT t.RecNo, t.s, t.n, t.rel,
           c.relreplident = 'f' OR (c.relreplident = 'd' AND EXISTS (SELECT 1 FROM pg_index i
                                                                       WHERE i.indrelid = t.rel AND i.indisprimary))
                                OR (c.relreplident = 'i' AND EXISTS (SELECT 1 FROM pg_index i
                                                                       WHERE i.indrelid = t.rel AND i.indisreplident)),
           c.relreplident = 'f'
               OR NOT EXISTS (SELECT 1 FROM pg_attribute a
                               WHERE a.attrelid = t.rel AND a.attname IN ('company', 'statussend')
                                 AND a.attnum > 0 AND NOT a.attisdropped
                                 AND NOT EXISTS (SELECT 1 FROM pg_index i
                                                  WHERE i.indrelid = t.rel
                                                    AND ((c.relreplident = 'd' AND i.indisprimary)
                                                         OR (c.relreplident = 'i' AND i.indisreplident))
                                                    AND a.attnum = ANY (i.indkey))),
           t.s = 'main' AND t.n = 'tbl_generatepk',
           concat_ws(' AND ',
                     CASE WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = t.rel AND a.attname = 'company'
                                          AND a.attnum > 0 AND NOT a.attisdropped)
                          THEN format('company = %s', p_company) END,
                     CASE WHEN EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = t.rel AND a.attname = 'statussend'
                                          AND a.attnum > 0 AND NOT a.attisdropped)
                          THEN 'statussend <> 2' END)
      FROM t LEFT JOIN pg_class c ON c.oid = t.rel
     ORDER BY t.RecNo
$$;
REVOKE ALL ON FUNCTION Rep.Fun_PublicationTables(integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_PublicationTables IS
    'The tables of a publication with what the engine needs of each (identity, filter columns, key counters). Called by Rep.SP_InstallPublisher and the census test.';
