-- Makes this server's rows of a company's dictionary table the same as another server's where the data
-- comparison found them apart (right 4041): each change names the table itself, and is applied and
-- checked as a replicated change (Rep.SP_ApplyChange), all of them in this transaction or none.
CREATE OR REPLACE FUNCTION Rep.SP_MendRows(p_company integer, p_table integer, p_changes jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(4041, p_company);
    v_rel regclass;
    v_change jsonb;
    v_count integer := 0;
BEGIN
    IF v_company IS DISTINCT FROM p_company THEN
        RAISE EXCEPTION '%', 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_rel := (Rep.Fun_CompareTable(p_table)).Relation;
    IF jsonb_typeof(p_changes) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION '%', 'این جدول قابل مقایسه نیست' USING ERRCODE = 'TS003';
    END IF;
    PERFORM set_config('session_replication_role', 'replica', true);
    FOR v_change IN SELECT c FROM jsonb_array_elements(p_changes) AS c LOOP
        PERFORM Rep.SP_ApplyChange(v_company, v_change, v_rel);
        v_count := v_count + 1;
    END LOOP;
    PERFORM set_config('session_replication_role', 'origin', true);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_MendRows(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_MendRows(integer, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_MendRows IS
    'Makes a table''s rows the same as another server''s where the comparison found them apart (right 4041). Called by the data comparison window on the other server''s connection.';
