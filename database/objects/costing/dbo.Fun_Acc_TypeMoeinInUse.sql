-- Whether a cost-factor type is kept by an account of the chart, a budget account of an active budget
-- period, a station's behaviour row or a station allocation's line (each would otherwise be left naming
-- a type that is gone).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_TypeMoeinInUse(p_company integer, p_type integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineMoein a WHERE a.Company = p_company AND a.RNMoeinType = p_type)
        OR EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineMoein m
                     JOIN dbo.Tbl_Clr_StandardPeriod p ON p.Company = m.Company AND p.RecNo = m.RefMaster
                    WHERE m.Company = p_company AND m.RNMoeinType = p_type AND p.IsActive = 1)
        OR EXISTS (SELECT 1 FROM dbo.Tbl_Cos_CostFactorsBehavior b
                    WHERE b.Company = p_company AND b.RNMoeinType = p_type)
        OR EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsMoeins s
                    WHERE s.Company = p_company AND s.RNMoeinType = p_type);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_TypeMoeinInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_TypeMoeinInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_TypeMoeinInUse IS
    'Whether a cost-factor type is in use. Called by dbo.SP_Acc_SaveTypeMoein and dbo.SP_Acc_DeleteTypeMoein.';
