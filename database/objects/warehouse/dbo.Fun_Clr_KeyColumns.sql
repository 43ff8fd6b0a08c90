-- The columns that may refer to a key of a company: of every base table of the dbo, Clr and Sal schemas with
-- a company column, the whole-number columns whose name contains one of the patterns (RNBarcode for
-- barcodes, RNPhysical for places, RNCellar for warehouses), but the tables given and scratch tables.
-- Tables later modules add are listed as soon as they exist.
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_KeyColumns(p_patterns text[], p_own_tables text[])
RETURNS TABLE (Relation regclass, Attname name) LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT c.oid::regclass, a.attname
      FROM pg_class c
      JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE c.relkind IN ('r', 'p') AND n.nspname IN ('dbo', 'clr', 'sal')
       AND c.relname NOT ILIKE '%temp%' AND NOT (lower(c.relname) = ANY (p_own_tables))
       AND a.attname ILIKE ANY (SELECT '%' || p || '%' FROM unnest(p_patterns) p)
       AND a.atttypid IN ('integer'::regtype, 'bigint'::regtype, 'smallint'::regtype, 'numeric'::regtype)
       AND EXISTS (SELECT 1 FROM pg_attribute k WHERE k.attrelid = c.oid AND k.attname = 'company'
                      AND k.attnum > 0 AND NOT k.attisdropped)
     ORDER BY 1, 2
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Clr_KeyColumns(text[], text[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Clr_KeyColumns IS
    'The columns that may refer to a barcode, a physical place or a warehouse of a company. Read by dbo.Fun_Clr_KeyInUse and dbo.Trg_Clr_ObjectBarCode_Use.';
