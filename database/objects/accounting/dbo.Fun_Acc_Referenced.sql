-- Whether a row of the company in the table holds the value in the column. The tables that name banks,
-- branches and currencies come with several modules: one that a database lacks yet, or that lacks the
-- column, holds no such row. The value comes as text and is compared in the column's own type, so the
-- column's index serves.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_Referenced(p_table text, p_column text, p_company integer, p_value text)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_relation regclass := to_regclass(p_table);
    v_type text;
    v_found boolean;
BEGIN
    IF v_relation IS NULL OR p_value IS NULL THEN
        RETURN false;
    END IF;
    SELECT format_type(atttypid, atttypmod) INTO v_type
      FROM pg_attribute WHERE attrelid = v_relation AND attname = lower(p_column) AND attnum > 0 AND NOT attisdropped;
    IF v_type IS NULL THEN
        RETURN false;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND %I = $2::%s)', v_relation,
                   lower(p_column), v_type)
       INTO v_found USING p_company, p_value;
    RETURN v_found;
END $$;
-- Probes any table by name: run only inside the owner's use checks, which take the company from the session.
REVOKE ALL ON FUNCTION dbo.Fun_Acc_Referenced(text, text, integer, text) FROM PUBLIC, tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_Referenced IS
    'Whether a row of a company in a table, where it exists, holds a value. Called by dbo.Fun_Acc_ValutaInUse and dbo.Fun_Acc_ArmInUse.';
