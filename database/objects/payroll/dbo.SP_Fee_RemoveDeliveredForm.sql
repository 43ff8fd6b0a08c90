-- Takes a company that is going its delivered personnel form (dbo.SP_Fee_SeedPersonnelForm) with its items
-- no other form holds and no settings row of an employment type names. Callers as
-- dbo.SP_Arm_ManageCompanyBaseData, before the company goes.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_RemoveDeliveredForm(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_form integer;
    v_items integer[];
BEGIN
    SELECT d.Form, ARRAY(SELECT i.RefBehoof FROM Main.Tbl_FormItems i WHERE i.Company = p_company
                                                                        AND i.RefForm = d.Form)
      INTO v_form, v_items
      FROM dbo.Fun_Fee_DeliveredPersonnelForm(p_company) d;
    IF v_form IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM Main.Tbl_CodingTypes WHERE ID = v_form AND ctSystem = p_company;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', true);
    DELETE FROM Tbl_Fee_BehoofMaster m
     WHERE m.Company = p_company AND m.BehoofCode = ANY (v_items)
       AND NOT EXISTS (SELECT 1 FROM Main.Tbl_FormItems i WHERE i.Company = m.Company AND i.RefBehoof = m.BehoofCode)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = m.Company AND d.BehoofCode = m.BehoofCode);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_behoofmaster', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_RemoveDeliveredForm(integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_RemoveDeliveredForm IS
    'Takes a going company''s delivered personnel form and its unused items. Called by dbo.SP_Arm_ManageCompanyBaseData.';
