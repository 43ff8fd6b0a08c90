-- A table whose primary key leaves out its Company column (the fiscal years, the codings, the personnel
-- forms' items, the report templates, the companies themselves) takes its keys from one counter for every
-- company (Company 0 in Main.Tbl_GeneratePK; see Main.Fun_KeyCounterCompany): each company's own counter
-- handed a second company's first row a key the first company's rows already held. The counters kept so
-- far become that one counter at the largest key any of them handed out, so no key is given twice.
WITH wide AS (
    SELECT n.nspname::text AS schemaname, c.relname::text AS tablename
      FROM pg_index i
      JOIN pg_class c ON c.oid = i.indrelid
      JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE i.indisprimary
       AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                        WHERE a.attrelid = i.indrelid AND a.attname = 'company' AND a.attnum = ANY (i.indkey))
), moved AS (
    DELETE FROM Main.Tbl_GeneratePK g USING wide w
     WHERE g.Company <> 0 AND g.SchemaName = w.schemaname AND g.TableName = w.tablename
    RETURNING g.SchemaName, g.TableName, g.MaxPK
)
INSERT INTO Main.Tbl_GeneratePK AS g (Company, SchemaName, TableName, MaxPK)
SELECT 0, SchemaName, TableName, max(MaxPK) FROM moved GROUP BY SchemaName, TableName
ON CONFLICT (Company, SchemaName, TableName) DO UPDATE SET MaxPK = greatest(g.MaxPK, EXCLUDED.MaxPK);
