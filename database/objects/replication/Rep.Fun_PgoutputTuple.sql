-- One row of a pgoutput message (protocol 1) from byte p of d (item): its columns by the names the relation
-- message gave, each as its text; a null as null; an unchanged stored value left out. Next is the byte
-- after it.
CREATE OR REPLACE FUNCTION Rep.Fun_PgoutputTuple(d bytea, p integer, p_columns text[], OUT item jsonb,
                                                 OUT next integer)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_count integer := (get_byte(d, p) << 8) | get_byte(d, p + 1);
    v_len integer;
    v_kind text;
BEGIN
    IF v_count <> coalesce(cardinality(p_columns), 0) THEN
        RAISE EXCEPTION 'a row of % columns for a relation of %', v_count, cardinality(p_columns)
            USING ERRCODE = 'data_corrupted';
    END IF;
    item := '{}';
    next := p + 2;
    FOR i IN 1 .. v_count LOOP
        v_kind := chr(get_byte(d, next));
        next := next + 1;
        IF v_kind = 'n' THEN
            item := item || jsonb_build_object(p_columns[i], NULL);
        ELSIF v_kind = 't' THEN
            v_len := (get_byte(d, next) << 24) | (get_byte(d, next + 1) << 16) | (get_byte(d, next + 2) << 8)
                     | get_byte(d, next + 3);
            item := item || jsonb_build_object(p_columns[i], convert_from(substring(d FROM next + 5 FOR v_len), 'UTF8'));
            next := next + 4 + v_len;
        ELSIF v_kind <> 'u' THEN
            RAISE EXCEPTION 'column kind %', v_kind USING ERRCODE = 'data_corrupted';
        END IF;
    END LOOP;
END $$;
COMMENT ON FUNCTION Rep.Fun_PgoutputTuple IS
    'A row of a logical replication message as its columns'' texts. Called by Rep.Fun_PgoutputMessage.';
