-- Writes a person as the person window holds it, in the caller's transaction: p_new makes its row under
-- the key the window took, else p_version is the record version of 'acc.persona' the window read
-- (Main.Fun_RecordVersion), refused when the person changed since. p_values holds the columns the window
-- edits by lower-case name; no other column is written. Runs as the caller, so that the table's rights
-- (416 to 418) and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Acc.SP_SavePersona(p_company integer, p_recno integer, p_new boolean, p_values jsonb,
                                              p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_columns text[];
BEGIN
    SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO v_columns
      FROM pg_attribute a
     WHERE a.attrelid = 'dbo.Tbl_Acc_DefinePersona'::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname NOT IN ('company', 'recno') AND p_values ? a.attname::text;
    -- A new person is one insert, so that making one asks the right to make it (416) and not to edit (417).
    IF p_new THEN
        EXECUTE format('INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo%s) SELECT $2, $3%s'
                       ' FROM jsonb_populate_record(NULL::Tbl_Acc_DefinePersona, $1) r',
                       (SELECT coalesce(string_agg(', ' || quote_ident(c), ''), '') FROM unnest(v_columns) c),
                       (SELECT coalesce(string_agg(', r.' || quote_ident(c), ''), '') FROM unnest(v_columns) c))
            USING p_values, p_company, p_recno;
        RETURN;
    END IF;
    PERFORM Main.SP_CheckRecordVersion('acc.persona', p_company, ARRAY[p_recno::text], p_version);
    IF v_columns IS NULL THEN
        RETURN;
    END IF;
    EXECUTE format('UPDATE Tbl_Acc_DefinePersona p SET %s FROM jsonb_populate_record(NULL::Tbl_Acc_DefinePersona, $1) r'
                   ' WHERE p.Company = $2 AND p.RecNo = $3',
                   (SELECT string_agg(format('%1$I = r.%1$I', c), ', ') FROM unnest(v_columns) c))
        USING p_values, p_company, p_recno;
END $$;
REVOKE ALL ON FUNCTION Acc.SP_SavePersona(integer, integer, boolean, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_SavePersona(integer, integer, boolean, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_SavePersona IS
    'Writes a new or stored person as its window holds it, a stored one refused when it changed since the window read it. Called by the person window.';
