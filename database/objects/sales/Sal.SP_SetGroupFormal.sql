-- Sets the detail code of a sale goods group (p_kind 12) or customer group (13) under the detail accounts'
-- edit right (417) rather than the groups' own: only CodeFormal changes, and an empty code clears it.
-- Sal.Trg_GroupFormal_Rules holds the code rules for every writer.
CREATE OR REPLACE FUNCTION Sal.SP_SetGroupFormal(p_company integer, p_kind integer, p_recno integer, p_code text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_code text := nullif(btrim(coalesce(p_code, '')), '');
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 417);
    IF p_kind = 12 THEN
        PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupobject', true);
        UPDATE Tbl_GroupObject SET CodeFormal = v_code WHERE Company = p_company AND RecNo = p_recno;
    ELSIF p_kind = 13 THEN
        UPDATE Tbl_GroupCustomer SET CodeFormal = v_code WHERE Company = p_company AND RecNo = p_recno;
    ELSE
        RAISE EXCEPTION 'kind % of a sales group', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.sal.tbl_groupobject', false);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetGroupFormal(integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetGroupFormal(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetGroupFormal IS
    'Sets a sale goods group''s or customer group''s detail code under right 417. Called by the groups'' detail-code windows.';
