-- Whether a voucher uses the branch; such a branch is neither changed nor deleted.
CREATE OR REPLACE FUNCTION Main.Fun_ArmInUse(p_company integer, p_rec_no integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting WHERE Company = p_company AND RNArm = p_rec_no)
$$;

COMMENT ON FUNCTION Main.Fun_ArmInUse IS
    'Whether a voucher uses a branch. Called by Main.SP_SaveArm and Main.SP_DeleteArm.';
