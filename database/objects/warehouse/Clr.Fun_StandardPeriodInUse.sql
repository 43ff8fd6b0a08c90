-- Whether a standard period is in use, so that it may be neither edited nor deleted: a rate of it above zero
-- (standard, actual finished-cost or real rates of product receipts), or, with the cost module on,
-- cost-driver values of it. A user's role names only its own company.
CREATE OR REPLACE FUNCTION Clr.Fun_StandardPeriodInUse(p_company integer, p_period integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_used boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_StandardRate r
                WHERE r.Company = p_company AND r.RNPeriod = p_period
                  AND (r.PriStandardRate > 0 OR r.ForStandardRate > 0 OR r.PriActualRate > 0 OR r.ForActualRate > 0))
       OR EXISTS (SELECT 1 FROM Tbl_Clr_ActualRate r
                   WHERE r.Company = p_company AND r.RNPeriod = p_period AND (r.PriActualRate > 0 OR r.ForActualRate > 0))
       OR EXISTS (SELECT 1 FROM Tbl_Clr_RealRate r
                   WHERE r.Company = p_company AND r.RNPeriod = p_period AND (r.PriRealRate > 0 OR r.ForRealRate > 0)) THEN
        RETURN true;
    END IF;
    IF to_regclass('dbo.tbl_cos_valueportion') IS NULL
       OR coalesce((SELECT s.ShowCost FROM Main.Tbl_System s WHERE s.Company = p_company), 0) <> 1 THEN
        RETURN false;
    END IF;
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_ValuePortion v WHERE v.Company = $1 AND v.RNPeriod = $2)'
        INTO v_used USING p_company, p_period;
    RETURN v_used;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_StandardPeriodInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_StandardPeriodInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_StandardPeriodInUse IS
    'Whether a standard period has rates or cost-driver values. Called by Clr.SP_SaveStandardPeriod, Clr.SP_DeleteStandardPeriod and TForm_Clr_StandardPeriod.';
