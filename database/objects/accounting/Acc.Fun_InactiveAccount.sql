-- Whether an account of the company, in a chart table or view that may not be installed yet, is marked
-- inactive (Active = 0). A table that is missing or keeps no Active column has no inactive accounts.
CREATE OR REPLACE FUNCTION Acc.Fun_InactiveAccount(p_table text, p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table regclass := to_regclass(p_table);
    v_inactive boolean;
BEGIN
    IF v_table IS NULL OR p_recno IS NULL
       OR NOT EXISTS (SELECT 1 FROM pg_attribute a
                       WHERE a.attrelid = v_table AND a.attname = 'active' AND NOT a.attisdropped) THEN
        RETURN false;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND RecNo = $2 AND Active = 0)', v_table)
        INTO v_inactive USING p_company, p_recno;
    RETURN v_inactive;
END $$;

COMMENT ON FUNCTION Acc.Fun_InactiveAccount IS
    'Whether the account p_recno of a chart table or view is inactive; false where the table is not installed. Used by Acc.SP_DeleteDocumentAccounting.';
