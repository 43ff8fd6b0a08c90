-- Deletes a fund membership under right 751 with its opening row and the hand-entered rows that hold no
-- money; a membership with a used month stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteEnrolDepository(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_person varchar;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 751);
    SELECT PersonelCode INTO v_person FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM dbo.Fun_Fee_LockPersonel(p_company, v_person);
    IF EXISTS (SELECT 1 FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RefEnrol = p_recno
                  AND Month > 0 AND (IsPrice = 1 OR System = 1)) THEN
        RAISE EXCEPTION 'از پس انداز انتخابی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_enroldepository', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    DELETE FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RefEnrol = p_recno;
    DELETE FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_enroldepository', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteEnrolDepository(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteEnrolDepository(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteEnrolDepository IS 'Deletes an unused fund membership. Called by the membership window.';
