-- Takes p_take relation numbers of a company and returns the last one taken (0 takes none and only
-- locks). Every change of relations starts here: it needs the right to change them in the session's own
-- company, and the counter row stays locked until the caller's transaction ends, so the changes of one
-- company run one after the other and never share a number. Users cannot write the counter themselves.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_DecompositionNumber(p_company integer, p_take integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_last integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR NOT Main.Fun_HasRight(4081)) THEN
        RAISE EXCEPTION 'شما مجوز تغییر ارتباط ها را ندارید.' USING ERRCODE = '42501';
    END IF;
    INSERT INTO Tbl_Acc_DecompositionNumber (Company, LastNo)
    SELECT p_company, COALESCE(max(d.RelationNo), 0) FROM Tbl_Acc_Decomposition d WHERE d.Company = p_company
    ON CONFLICT (Company) DO NOTHING;
    UPDATE Tbl_Acc_DecompositionNumber n SET LastNo = n.LastNo + p_take
     WHERE n.Company = p_company
    RETURNING n.LastNo INTO v_last;
    RETURN v_last;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_DecompositionNumber(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_DecompositionNumber(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_DecompositionNumber IS
    'Takes relation numbers of a company under the lock of its counter row. Called by the balance decomposition''s matching functions.';
