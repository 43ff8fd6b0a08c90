-- Deletes a savings fund with its share formulas under right 747; a fund a membership or a loan names stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteDepository(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 747);
    SELECT NameDepository INTO v_name FROM Tbl_Fee_DefineDepository WHERE Company = p_company AND RecNo = p_recno
       FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RefDepository = p_recno)
       OR EXISTS (SELECT 1 FROM Tbl_Fee_RequestLoan WHERE Company = p_company AND RefDepository = p_recno) THEN
        RAISE EXCEPTION '%', 'از پس انداز "' || v_name || '" استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detaildepository', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definedepository', true);
    DELETE FROM Tbl_Fee_DetailDepository WHERE Company = p_company AND RefDepository = p_recno;
    DELETE FROM Tbl_Fee_DefineDepository WHERE Company = p_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definedepository', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detaildepository', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteDepository(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteDepository(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteDepository IS 'Deletes an unused savings fund. Called by the fund window.';
