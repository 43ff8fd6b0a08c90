-- One pgoutput message (protocol 1, as the slot's peek gives it): its kind; for a relation message the
-- relation's key (its oid as text) and {"schema", "table", "columns"}; for an insert, update or delete the
-- relation's key and the new and old rows, their columns named by p_relations (the relations read so far,
-- by key). Begin, commit and the other kinds only give their kind.
CREATE OR REPLACE FUNCTION Rep.Fun_PgoutputMessage(d bytea, p_relations jsonb, OUT kind text, OUT relid text,
                                                   OUT relation jsonb, OUT newrow jsonb, OUT oldrow jsonb)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_p integer := 1;
    v_end integer;
    v_schema text;
    v_table text;
    v_columns text[] := '{}';
    v_count integer;
    v_tuple record;
    v_mark text;
BEGIN
    kind := chr(get_byte(d, 0));
    IF kind NOT IN ('R', 'I', 'U', 'D') THEN
        RETURN;
    END IF;
    relid := ((get_byte(d, 1)::bigint << 24) | (get_byte(d, 2) << 16) | (get_byte(d, 3) << 8) | get_byte(d, 4))::text;
    v_p := 5;
    IF kind = 'R' THEN
        v_end := position('\x00'::bytea IN substring(d FROM v_p + 1)) + v_p - 1;
        v_schema := convert_from(substring(d FROM v_p + 1 FOR v_end - v_p), 'UTF8');
        v_p := v_end + 1;
        v_end := position('\x00'::bytea IN substring(d FROM v_p + 1)) + v_p - 1;
        v_table := convert_from(substring(d FROM v_p + 1 FOR v_end - v_p), 'UTF8');
        v_p := v_end + 2; -- past the name's end and the replica identity setting
        v_count := (get_byte(d, v_p) << 8) | get_byte(d, v_p + 1);
        v_p := v_p + 2;
        FOR i IN 1 .. v_count LOOP
            v_p := v_p + 1; -- the column's flags
            v_end := position('\x00'::bytea IN substring(d FROM v_p + 1)) + v_p - 1;
            v_columns := v_columns || convert_from(substring(d FROM v_p + 1 FOR v_end - v_p), 'UTF8');
            v_p := v_end + 1 + 8; -- past the name, its type and its modifier
        END LOOP;
        relation := jsonb_build_object('schema', v_schema, 'table', v_table, 'columns', to_jsonb(v_columns));
        RETURN;
    END IF;
    IF p_relations -> relid IS NULL THEN
        RAISE EXCEPTION 'a change of relation % before its description', relid USING ERRCODE = 'data_corrupted';
    END IF;
    SELECT array_agg(c ORDER BY n) INTO v_columns
      FROM jsonb_array_elements_text(p_relations -> relid -> 'columns') WITH ORDINALITY AS x (c, n);
    v_mark := chr(get_byte(d, v_p));
    IF v_mark IN ('K', 'O') THEN
        v_tuple := Rep.Fun_PgoutputTuple(d, v_p + 1, v_columns);
        oldrow := v_tuple.item;
        v_p := v_tuple.next;
        v_mark := CASE WHEN kind = 'D' THEN NULL ELSE chr(get_byte(d, v_p)) END;
    END IF;
    IF v_mark = 'N' THEN
        newrow := (Rep.Fun_PgoutputTuple(d, v_p + 1, v_columns)).item;
    END IF;
END $$;
COMMENT ON FUNCTION Rep.Fun_PgoutputMessage IS
    'One logical replication message decoded: relation descriptions and the rows of inserts, updates and deletes. Called by Rep.SP_MakeBatch.';
