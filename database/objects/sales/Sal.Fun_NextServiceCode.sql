-- The code proposed for a new service of a group: the group's code followed by one more than the largest
-- running number among the company's services whose code begins with it, padded with 0 to the service-code
-- length (Sal.Fun_ServiceCodeLength: the group code and the number together). Null when the number no longer fits that
-- length. Takes a lock per group until the transaction ends, so the caller inserts the service in the same
-- transaction and two users get different codes; the unique index on the code backs it.
CREATE OR REPLACE FUNCTION Sal.Fun_NextServiceCode(p_company integer, p_group integer)
RETURNS text LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_code text;
    v_length integer;
    v_number numeric;
    v_next text;
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('Sal.ServiceCode'), hashtext(p_company || '.' || p_group));
    SELECT g.GroupCode INTO v_code FROM Sal.Tbl_GroupService g WHERE g.Company = p_company AND g.RecNo = p_group;
    IF v_code IS NULL THEN
        RAISE EXCEPTION 'گروه انتخابی یافت نشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_length := Sal.Fun_ServiceCodeLength(p_company, v_code);
    SELECT max(substr(s.ServiceCode, length(v_code) + 1)::numeric) INTO v_number
      FROM Sal.Tbl_DefineService s
     WHERE s.Company = p_company AND left(s.ServiceCode, length(v_code)) = v_code
       AND length(s.ServiceCode) = v_length AND substr(s.ServiceCode, length(v_code) + 1) ~ '^[0-9]+$';
    v_number := coalesce(v_number, 0);
    LOOP
        v_number := v_number + 1;
        v_next := v_code || lpad(v_number::text, v_length - length(v_code), '0');
        IF length(v_next) > v_length THEN
            RETURN NULL;
        END IF;
        EXIT WHEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s WHERE s.Company = p_company AND s.ServiceCode = v_next);
    END LOOP;
    RETURN v_next;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_NextServiceCode(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_NextServiceCode(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_NextServiceCode IS
    'The next code of a service in a group under a lock per group held to the end of the transaction. Called by the services window when it proposes a code.';
