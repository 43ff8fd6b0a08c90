-- Whether one change of another server's rows is sound as outside input, before anything of it is
-- written: a kind (I, U or D), the new row of an insert or update, columns of p_rel only, rows of p_company
-- only. Asked of each change by Rep.SP_ApplyChange, and of every change at once by Rep.SP_MendRows.
CREATE OR REPLACE FUNCTION Rep.Fun_ChangeSound(p_company integer, p_change jsonb, p_rel regclass)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Unsound when any of these holds (a null, as for a deletion without its new row, holds nothing).
    RETURN NOT coalesce(
        coalesce(p_change ->> 'kind', '') NOT IN ('I', 'U', 'D')
        OR (p_change ->> 'kind' <> 'D' AND jsonb_typeof(p_change -> 'new') IS DISTINCT FROM 'object')
        OR EXISTS (SELECT 1 FROM jsonb_object_keys(CASE WHEN jsonb_typeof(p_change -> 'new') = 'object'
                                                        THEN p_change -> 'new' ELSE '{}' END
                                                   || CASE WHEN jsonb_typeof(p_change -> 'old') = 'object'
                                                           THEN p_change -> 'old' ELSE '{}' END) k
                    WHERE NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = p_rel AND a.attname = k
                                         AND a.attnum > 0 AND NOT a.attisdropped))
        OR (jsonb_typeof(p_change -> 'new') = 'object'
            AND (p_change -> 'new' ->> 'company') IS DISTINCT FROM p_company::text)
        OR (jsonb_typeof(p_change -> 'old') = 'object' AND p_change -> 'old' ? 'company'
            AND (p_change -> 'old' ->> 'company') IS DISTINCT FROM p_company::text), false);
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ChangeSound(integer, jsonb, regclass) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_ChangeSound IS
    'Whether a change of another server''s rows is sound outside input for a table and company. Called by Rep.SP_ApplyChange and Rep.SP_MendRows.';
