-- What keeps a customer: the message of the first table of Sal.Tbl_CustomerUse that names it, null when
-- none does. Tables not made yet are passed over. With p_lock the check and the delete are one step: the
-- customer's row is locked first (FOR UPDATE, which waits for the writers that hold it FOR KEY SHARE, as the
-- sale documents' writers do: Sal.Trg_HeadDocument_MasterLock), and a table whose writers do not lock it
-- (RowLocked 0) is locked against writers until the transaction ends (a share lock waits for the writers
-- still open), so a row written at the same moment is either seen here or waits for the delete. Runs
-- as its owner so that every row of the company counts, whatever the caller may read; it answers only for
-- the session's company.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerUse(p_company integer, p_recno integer, p_lock boolean DEFAULT false)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use record;
    v_relation regclass;
    v_found boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_lock THEN
        -- Only a fresh snapshot after the wait sees what the writers committed.
        PERFORM Main.SP_RequireReadCommitted('tbl_definecustomer');
        PERFORM 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = p_company AND c.RecNo = p_recno FOR UPDATE;
    END IF;
    FOR v_use IN SELECT * FROM Sal.Tbl_CustomerUse ORDER BY Ordering LOOP
        v_relation := to_regclass(format('%I.%I', v_use.SchemaName, v_use.TableName));
        CONTINUE WHEN v_relation IS NULL OR NOT EXISTS (
            SELECT 1 FROM pg_attribute
             WHERE attrelid = v_relation AND attname = lower(v_use.ColumnName) AND attnum > 0
               AND NOT attisdropped);
        IF p_lock AND v_use.RowLocked = 0 THEN
            EXECUTE format('LOCK TABLE %s IN SHARE MODE', v_relation);
        END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND %I = $2)', v_relation,
                       lower(v_use.ColumnName))
           INTO v_found USING p_company, p_recno;
        IF v_found THEN
            RETURN v_use.Message;
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CustomerUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerUse IS
    'The first use of a customer by the tables of Sal.Tbl_CustomerUse, null for none. Called by Sal.Trg_Sal_DefineCustomer_Rules and the customers window.';
