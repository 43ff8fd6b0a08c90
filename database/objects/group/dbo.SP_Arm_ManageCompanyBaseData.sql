-- The base data a company of the group needs on behalf of company p_from: p_mode 1 makes its module
-- switches row (accounting and the group's own module on; the system voucher species come with the company
-- row itself) and gives it the home currency and the system salary items with the delivered personnel form,
-- as the first company has them; p_mode 2 removes them before the company goes (a currency still in use
-- stops the delete, and salary items attached to an employment type are left to their window). Called only by the group's company functions.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_ManageCompanyBaseData(p_company integer, p_from integer, p_mode integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_mode = 1 THEN
        INSERT INTO Main.Tbl_System (Company, ShowAccounting, ShowArmManagement)
        VALUES (p_company, 1, 1) ON CONFLICT (Company) DO NOTHING;
        -- The currency is the new company's row: the session stands in it for that one step, and the
        -- currencies' own right (accounting's) is not the company maker's to hold.
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_company, true);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definevaluta', true);
        PERFORM Acc.SP_SeedHomeCurrencyOf(p_company);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definevaluta', false);
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_company, false);
        PERFORM dbo.SP_Fee_SeedSystemItems(p_company);
    ELSIF p_mode = 2 THEN
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_company, true);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definevaluta', true);
        DELETE FROM Tbl_Acc_DefineValuta v WHERE v.Company = p_company;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definevaluta', false);
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_company, false);
        PERFORM dbo.SP_Fee_RemoveDeliveredForm(p_company);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', true);
        DELETE FROM Tbl_Fee_BehoofMaster m
         WHERE m.Company = p_company AND m.BehoofCode IN (SELECT s.BehoofCode FROM Tbl_Fee_SystemBehoof s)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = m.Company AND d.BehoofCode = m.BehoofCode);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definedocumentspecies', true);
        DELETE FROM Tbl_Acc_DefineDocumentSpecies s WHERE s.Company = p_company;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_acc_definedocumentspecies', false);
        DELETE FROM Main.Tbl_System s WHERE s.Company = p_company;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_ManageCompanyBaseData(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Arm_ManageCompanyBaseData IS
    'Makes (1) or removes (2) the base rows of a group company. Called by dbo.SP_Arm_SaveCompany and dbo.SP_Arm_DeleteCompany.';
