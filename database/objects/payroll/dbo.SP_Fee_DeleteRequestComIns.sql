-- Deletes an insurance enrolment with its premium rows under right 688; one the work record took a premium
-- of (status 1) stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteRequestComIns(p_company integer, p_person varchar, p_request integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Fee_LockRequester(p_company, p_person, 688, false);
    IF EXISTS (SELECT 1 FROM Tbl_Fee_PaymentComIns WHERE Company = p_company AND PersonelCode = p_person
                  AND RequestNO = p_request AND Status = 1) THEN
        RAISE EXCEPTION 'امکان حذف درخواست بیمه تکمیلی وجود ندارد .' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestcomins', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentcomins', true);
    DELETE FROM Tbl_Fee_PaymentComIns WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;
    DELETE FROM Tbl_Fee_RequestComIns WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentcomins', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestcomins', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteRequestComIns(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteRequestComIns(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteRequestComIns IS
    'Deletes an insurance enrolment with its premiums. Called by the enrolment list.';
