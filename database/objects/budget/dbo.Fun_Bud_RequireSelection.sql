-- Refuses a forecast list's selection that is not the company's: the period (a standard period of the
-- company), the responsibility centre (of the kind p_task, any kind when null) and a branch the session's
-- user is linked to.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_RequireSelection(p_company integer, p_period integer, p_centre integer,
                                                        p_task integer, p_arm integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'لطفا دوره استاندارد را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Bud_DefineCostCenter c
                    WHERE c.Company = p_company AND c.RecNo = p_centre
                      AND (p_task IS NULL OR c.IndexTypeTask = p_task)) THEN
        RAISE EXCEPTION 'لطفا مرکز مسئوليت را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT dbo.Fun_Cos_ArmVisible(p_company, p_arm) THEN
        RAISE EXCEPTION 'کاربر به این شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_RequireSelection(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_RequireSelection IS
    'Checks a forecast list''s period, centre and branch. Called by the sales, production and purchase forecasts'' saves and derivations.';
