-- The keys the rows of a save's lines hold (its JSON array), each spelling once. Rows mostly spell their keys
-- as the first does: its keys serve once no row holds another (a cheap test a row), else every row's are
-- read. Keys compare in their letters (column names are Latin).
CREATE OR REPLACE FUNCTION Clr.Fun_LineKeys(p_rows jsonb)
RETURNS text[] LANGUAGE plpgsql IMMUTABLE SET search_path = pg_temp AS $$
DECLARE
    v_rows constant jsonb := CASE jsonb_typeof(p_rows) WHEN 'array' THEN p_rows ELSE '[]' END;
    v_keys text[];
BEGIN
    v_keys := ARRAY(SELECT jsonb_object_keys(CASE jsonb_typeof(v_rows -> 0) WHEN 'object' THEN v_rows -> 0
                                                                         ELSE '{}' END));
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(v_rows) e WHERE jsonb_typeof(e) <> 'object' OR e - v_keys <> '{}')
    THEN
        v_keys := ARRAY(SELECT DISTINCT k.Name COLLATE "C"
                          FROM jsonb_array_elements(v_rows) e,
                               jsonb_object_keys(CASE jsonb_typeof(e) WHEN 'object' THEN e ELSE '{}' END) k(Name));
    END IF;
    RETURN v_keys;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LineKeys(jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_LineKeys IS
    'The keys the rows of a save''s lines hold, each spelling once. Called by Clr.SP_LoadLines and dbo.SP_Buy_SaveInvoice.';
