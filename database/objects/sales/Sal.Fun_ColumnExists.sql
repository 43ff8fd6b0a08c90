-- Whether a table (schema-qualified, as to_regclass reads it) exists with a column: the probes of later
-- modules' tables pass over what is not made yet.
CREATE OR REPLACE FUNCTION Sal.Fun_ColumnExists(p_table text, p_column text)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM pg_attribute a
                    WHERE a.attrelid = to_regclass(p_table) AND a.attname = lower(p_column) AND a.attnum > 0
                      AND NOT a.attisdropped)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ColumnExists(text, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ColumnExists IS
    'Whether a table exists with a column. Called by the sale document functions that probe later modules'' tables.';
