-- Sets the module switches of a company of the session's group tree (right 11006): p_switches names the
-- Show columns of Main.Tbl_System by name, each 0 or 1; no other column is written. p_version is the
-- record version of 'arm.company' the window read with the switches (dbo.Fun_Arm_CompanySetting), refused
-- when the company or its switches changed since.
DROP FUNCTION IF EXISTS dbo.SP_Arm_SaveCompanySetting(integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Arm_SaveCompanySetting(p_company integer, p_switches jsonb,
                                                         p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v record;
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11006);
    PERFORM Main.SP_CheckRecordVersion('arm.company', p_company, ARRAY[p_company::text], p_version);
    INSERT INTO Main.Tbl_System (Company) VALUES (p_company) ON CONFLICT (Company) DO NOTHING;
    SELECT * INTO v FROM jsonb_populate_record((SELECT s FROM Main.Tbl_System s WHERE s.Company = p_company),
                                               p_switches);
    UPDATE Main.Tbl_System s
       SET ShowExchange = v.ShowExchange, ShowAccounting = v.ShowAccounting, ShowSalaryFee = v.ShowSalaryFee,
           ShowCellar = v.ShowCellar, ShowSale = v.ShowSale, ShowAsset = v.ShowAsset, ShowFinance = v.ShowFinance,
           ShowProduction = v.ShowProduction, ShowNewFinance = v.ShowNewFinance, ShowBudget = v.ShowBudget,
           ShowCost = v.ShowCost, ShowArmManagement = v.ShowArmManagement
     WHERE s.Company = p_company;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveCompanySetting(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SaveCompanySetting(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SaveCompanySetting IS
    'Sets a group company''s module switches. Called by the company settings window.';
