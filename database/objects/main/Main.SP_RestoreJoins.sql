-- Puts back the join settings Main.Fun_HashJoinsOnly returned.
CREATE OR REPLACE FUNCTION Main.SP_RestoreJoins(p_saved text[])
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('enable_nestloop', p_saved[1], true);
    PERFORM set_config('enable_mergejoin', p_saved[2], true);
END $$;

COMMENT ON FUNCTION Main.SP_RestoreJoins IS
    'Puts back the join settings saved by Main.Fun_HashJoinsOnly. Called by the payroll readers after their reading statement.';
