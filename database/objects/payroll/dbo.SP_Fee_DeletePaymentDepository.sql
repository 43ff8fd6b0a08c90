-- Deletes a hand-entered contribution row under right 751; a row the program wrote or the payslip used stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeletePaymentDepository(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Tbl_Fee_PaymentDepository%ROWTYPE;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 751);
    SELECT * INTO v_row FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF v_row.System = 1 THEN
        RAISE EXCEPTION 'پرداخت انتخابی سیستمی می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_row.IsPrice = 1 THEN
        RAISE EXCEPTION 'پرداخت انتخابی در محاسبه حقوق استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    DELETE FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeletePaymentDepository(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeletePaymentDepository(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeletePaymentDepository IS
    'Deletes a hand-entered contribution row. Called by the instalment change window.';
