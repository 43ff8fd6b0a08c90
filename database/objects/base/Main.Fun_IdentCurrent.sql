-- The last value given by a table's identity (or serial) column; NULL when none was given yet.
CREATE OR REPLACE FUNCTION Main.Fun_IdentCurrent(p_table text)
RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v_table regclass := to_regclass(lower(replace(replace(p_table, '[', ''), ']', '')));
    v_sequence text;
BEGIN
    IF v_table IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT pg_get_serial_sequence(v_table::text, a.attname) INTO v_sequence
      FROM pg_attribute a
     WHERE a.attrelid = v_table AND a.attnum > 0 AND NOT a.attisdropped
       AND pg_get_serial_sequence(v_table::text, a.attname) IS NOT NULL
     ORDER BY a.attnum LIMIT 1;
    IF v_sequence IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN pg_sequence_last_value(v_sequence::regclass);
END $$;

COMMENT ON FUNCTION Main.Fun_IdentCurrent IS
    'The last value given by a table identity column. Called by fIdentCurrent.';
