-- A dictionary table the data comparison may read: one a publication may hold (the preset titles' tables)
-- with a company column; its relation, its names, and the expression of a row's key over the alias t (its
-- primary key's columns joined by "|", or a digest of the whole row where it has none). Refuses any other.
CREATE OR REPLACE FUNCTION Rep.Fun_CompareTable(p_table integer, OUT Relation regclass, OUT SchemaName text,
                                                OUT TableName text, OUT KeyExpression text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT to_regclass(format('%I.%I', lower(d.SchemaName), lower(d.TableName))), lower(d.SchemaName),
           lower(d.TableName)
      INTO Relation, SchemaName, TableName
      FROM Main.Tbl_DicTable d
     WHERE d.RecNo = p_table
       AND d.RecNo IN (SELECT t.RefTable FROM Rep.Fun_PresetTables(Rep.Fun_CompareTitles()) t);
    IF Relation IS NULL OR NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = Relation
                                          AND a.attname = 'company' AND NOT a.attisdropped) THEN
        RAISE EXCEPTION '%', 'این جدول قابل مقایسه نیست' USING ERRCODE = 'TS003';
    END IF;
    SELECT 'concat_ws(''|'', ' || string_agg(format('t.%I::text', a.attname), ', ' ORDER BY k.n) || ')'
      INTO KeyExpression
      FROM pg_index i
     CROSS JOIN LATERAL unnest(i.indkey::smallint[]) WITH ORDINALITY AS k(attnum, n)
      JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
     WHERE i.indrelid = Relation AND i.indisprimary;
    KeyExpression := coalesce(KeyExpression, 'md5(to_jsonb(t)::text)');
END $$;
GRANT EXECUTE ON FUNCTION Rep.Fun_CompareTable(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_CompareTable IS
    'A table the data comparison may read, with its key expression. Called by Rep.Fun_TableDigest and Rep.Fun_TableRows.';
