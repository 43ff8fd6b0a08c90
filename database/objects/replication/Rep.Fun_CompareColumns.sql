-- The structure side of the data comparison (right 4039): every table the comparison may read (a table a
-- publication may hold, with a company column) that exists on this server, with its dictionary title and
-- each of its columns as its name, its type as the catalogue writes it (numeric(18,2) and numeric(18,3)
-- differ) and whether it takes NULL, in column order. The program reads both servers' lists and compares
-- them; a table's rows are compared only where its columns agree.
CREATE OR REPLACE FUNCTION Rep.Fun_CompareColumns(p_company integer)
RETURNS TABLE (RefTable integer, SchemaName text, TableName text, Title text, ColumnName text, DataType text,
               IsNullable boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Rep.Fun_CallerCompany(4039, p_company);
    RETURN QUERY
    SELECT d.RecNo, n.nspname::text, c.relname::text, coalesce(d.Title, c.relname)::text, a.attname::text,
           format_type(a.atttypid, a.atttypmod), NOT a.attnotnull
      FROM Main.Tbl_DicTable d
      JOIN pg_class c ON c.oid = to_regclass(format('%I.%I', lower(d.SchemaName), lower(d.TableName)))
      JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE d.RecNo IN (SELECT t.RefTable FROM Rep.Fun_PresetTables(Rep.Fun_CompareTitles()) t)
       AND EXISTS (SELECT 1 FROM pg_attribute k WHERE k.attrelid = c.oid AND k.attname = 'company'
                      AND NOT k.attisdropped)
     ORDER BY d.RecNo, a.attnum;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_CompareColumns(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_CompareColumns(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_CompareColumns IS
    'The comparable tables of this server with their columns, types and nullability. Called by the data comparison''s structure pass.';
