-- Gives a company the system salary items it lacks (Tbl_Fee_SystemBehoof): a code or a Persian title the
-- company already uses is left as it is; then the delivered personnel form (dbo.SP_Fee_SeedPersonnelForm). No user's role may call it: the installation's role through
-- Main.SP_DefineFirstAdministrator, and the functions that make a company on a user's behalf after their own
-- checks (dbo.SP_Arm_ManageCompanyBaseData); whoever makes the company, not only a holder of the items' right.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SeedSystemItems(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', true);
    INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)
    SELECT p_company, s.BehoofCode, s.FarsiBehoof, s.AgentTypeIndex, s.BehoofTypeIndex, s.INTypeIndex
      FROM Tbl_Fee_SystemBehoof s
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m
                        WHERE m.Company = p_company
                          AND (m.BehoofCode = s.BehoofCode OR btrim(m.FarsiBehoof) = s.FarsiBehoof))
     ORDER BY s.BehoofCode;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);
    PERFORM dbo.SP_Fee_SeedPersonnelForm(p_company);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SeedSystemItems(integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_SeedSystemItems IS
    'Gives a company the system salary items it lacks and the delivered personnel form. Called by Main.SP_DefineFirstAdministrator and dbo.SP_Arm_ManageCompanyBaseData.';
