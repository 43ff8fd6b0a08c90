-- Copies a customer group's five accounts to every group below it in the same grouping, found by its path
-- of keys; groups whose members are on a document posted to accounting keep theirs. One statement, under the caller's
-- rights and rules (the accounts' right on each group). Returns how many groups changed.
CREATE OR REPLACE FUNCTION Sal.SP_CopyGroupMoein(p_company integer, p_group integer)
RETURNS integer LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_source Sal.Tbl_GroupCustomer%ROWTYPE;
    v_count integer;
BEGIN
    SELECT * INTO v_source FROM Sal.Tbl_GroupCustomer g WHERE g.Company = p_company AND g.RecNo = p_group;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    UPDATE Sal.Tbl_GroupCustomer g
       SET RefMoein1 = v_source.RefMoein1, RefMoein2 = v_source.RefMoein2, RefMoein3 = v_source.RefMoein3,
           RefMoein4 = v_source.RefMoein4, RefMoein5 = v_source.RefMoein5
     WHERE g.Company = p_company AND g.IndexKind = v_source.IndexKind AND g.RecNo <> v_source.RecNo
       AND left(g.Router, length(v_source.Router)) = v_source.Router
       AND (g.RefMoein1, g.RefMoein2, g.RefMoein3, g.RefMoein4, g.RefMoein5) IS DISTINCT FROM
           (v_source.RefMoein1, v_source.RefMoein2, v_source.RefMoein3, v_source.RefMoein4, v_source.RefMoein5)
       AND Sal.Fun_GroupIssued('Customer', g.Company, g.RecNo, NULL, false, true) IS NULL;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CopyGroupMoein(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CopyGroupMoein(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CopyGroupMoein IS
    'Copies a customer group''s accounts down its subtree in its own grouping. Called by the customer groups window (accounts mode).';
