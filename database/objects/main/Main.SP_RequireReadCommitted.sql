-- A key check that stands in for a foreign key, on the side of the rows named (their delete, key change or
-- emptying), looks for the rows naming them with its statement's snapshot. Under READ COMMITTED that snapshot
-- is taken after the statement waited for the row locks of those writing naming rows, so it sees what they
-- committed; a REPEATABLE READ or SERIALIZABLE transaction keeps its first snapshot and would miss a row
-- committed since, which a foreign key's own check meets with a serialization failure. The check cannot tell
-- which rows it would miss, so at those levels it refuses every such statement the same way. The writers of
-- naming rows need nothing: their locks on what they name fail the same way when it went after their
-- snapshot. The name is the named table's, for the message.
CREATE OR REPLACE FUNCTION Main.SP_RequireReadCommitted(p_table text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY INVOKER AS $$
BEGIN
    IF current_setting('transaction_isolation') IN ('repeatable read', 'serializable') THEN
        RAISE EXCEPTION 'could not serialize access: rows of "%" that other rows name are deleted, given another key or emptied only under READ COMMITTED', p_table
            USING ERRCODE = 'serialization_failure',
                  HINT = 'Run the statement in a READ COMMITTED transaction.';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_RequireReadCommitted(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_RequireReadCommitted(text) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_RequireReadCommitted IS
    'Refuses, outside READ COMMITTED, a delete, key change or emptying of rows that statement-level key checks hold. Called by those checks on the named side.';
