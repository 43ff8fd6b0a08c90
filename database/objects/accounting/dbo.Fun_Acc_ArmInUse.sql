-- Whether a bank account is kept at the bank branch.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ArmInUse(p_company integer, p_rec_no integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN dbo.Fun_Acc_Referenced('dbo.Tbl_Acc_DefineAccountBank', 'RefArm', p_company, p_rec_no::text);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ArmInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ArmInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ArmInUse IS
    'Whether a bank account uses a bank branch. Called by the bank-branch window and Trg_Acc_DefineArm_Check.';
