-- The code proposed for a new child of a group: the parent's code followed by one more than the largest
-- numeric segment among its children (segments that are not numbers are passed over), two digits at least,
-- so the hundredth child gets 100 and never repeats an earlier one; a code another group of the tree holds
-- already is passed over too. Takes a lock per parent until the transaction ends, so the caller inserts the
-- child in the same transaction and two users adding under one parent get different codes; the unique index
-- of the tree backs it. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION Sal.Fun_NextGroupCode(p_kind text, p_company integer, p_parent integer)
RETURNS text LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
    v_tree integer;
    v_number numeric;
    v_next text;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Sal.GroupCode.' || p_kind), hashtext(p_company || '.' || p_parent));
    IF p_kind = 'Object' THEN
        SELECT g.GroupCode INTO v_code FROM Sal.Tbl_GroupObject g WHERE g.Company = p_company AND g.RecNo = p_parent;
        SELECT max(substr(g.GroupCode, length(v_code) + 1)::numeric) INTO v_number
          FROM Sal.Tbl_GroupObject g
         WHERE g.Company = p_company AND g.RNChild = p_parent AND substr(g.GroupCode, length(v_code) + 1) ~ '^[0-9]+$';
    ELSIF p_kind = 'Customer' THEN
        SELECT g.GroupCode, g.IndexKind INTO v_code, v_tree
          FROM Sal.Tbl_GroupCustomer g WHERE g.Company = p_company AND g.RecNo = p_parent;
        SELECT max(substr(g.GroupCode, length(v_code) + 1)::numeric) INTO v_number
          FROM Sal.Tbl_GroupCustomer g
         WHERE g.Company = p_company AND g.RNChild = p_parent AND substr(g.GroupCode, length(v_code) + 1) ~ '^[0-9]+$';
    ELSIF p_kind = 'Service' THEN
        SELECT g.GroupCode INTO v_code FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.RecNo = p_parent;
        SELECT max(substr(g.GroupCode, length(v_code) + 1)::numeric) INTO v_number
          FROM Sal.Tbl_GroupService g
         WHERE g.Company = p_company AND g.RNChild = p_parent AND substr(g.GroupCode, length(v_code) + 1) ~ '^[0-9]+$';
    ELSE
        RAISE EXCEPTION 'unknown group tree %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_code IS NULL THEN
        RAISE EXCEPTION 'گروه انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_number := coalesce(v_number, 0);
    LOOP
        v_number := v_number + 1;
        -- The service tree numbers the root's children 1, 2, ... and pads deeper levels only.
        v_next := v_code || CASE WHEN v_number < 10 AND NOT (p_kind = 'Service' AND v_code = '') THEN '0' ELSE '' END
                  || v_number::text;
        EXIT WHEN p_kind = 'Object' AND NOT EXISTS (
                      SELECT 1 FROM Sal.Tbl_GroupObject g WHERE g.Company = p_company AND g.GroupCode = v_next)
               OR p_kind = 'Customer' AND NOT EXISTS (
                      SELECT 1 FROM Sal.Tbl_GroupCustomer g
                       WHERE g.Company = p_company AND g.IndexKind = v_tree AND g.GroupCode = v_next)
               OR p_kind = 'Service' AND NOT EXISTS (
                      SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.GroupCode = v_next);
    END LOOP;
    RETURN v_next;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NextGroupCode(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_NextGroupCode(text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_NextGroupCode IS
    'The next code of a child group under a lock per parent held to the end of the transaction. Called by the group tree windows when they save a new group.';
