-- Deletes a branch with its users' permissions (right 501) in the caller's transaction, unless a voucher
-- uses it.
CREATE OR REPLACE FUNCTION Main.SP_DeleteArm(p_company integer, p_rec_no integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 501);
    PERFORM 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no FOR UPDATE;
    IF Main.Fun_ArmInUse(p_company, p_rec_no) THEN
        RAISE EXCEPTION 'branch % is used by a voucher', p_rec_no USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    DELETE FROM Tbl_Main_ArmUsers WHERE Company = p_company AND RNArm = p_rec_no;
    DELETE FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DeleteArm(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DeleteArm(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_DeleteArm IS
    'Deletes a branch with its users permissions (right 501). Called by the branch definition window.';
