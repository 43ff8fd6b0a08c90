-- Normalises the text of one column of one row to the letters the database keeps: Persian yeh, kaf and
-- alef maksura become the Arabic yeh and kaf that the input controls store.
CREATE OR REPLACE FUNCTION Main.SP_ConvertField(p_table text, p_field text, p_key_field text, p_key_value text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_table regclass := to_regclass(lower(replace(replace(p_table, '[', ''), ']', '')));
BEGIN
    IF v_table IS NULL THEN
        RAISE EXCEPTION 'table % does not exist', p_table;
    END IF;
    EXECUTE format('UPDATE %s SET %I = translate(%I, %L, %L) WHERE %I::text = $1',
                   v_table, lower(p_field), lower(p_field),
                   U&'\06CC\06A9\0649', U&'\064A\0643\064A', lower(p_key_field))
      USING p_key_value;
END $$;

COMMENT ON FUNCTION Main.SP_ConvertField IS
    'Normalises the Persian and Arabic letters of one column of one row. Called by pConvertField.';
