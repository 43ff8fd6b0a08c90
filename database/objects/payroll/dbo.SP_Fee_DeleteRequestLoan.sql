-- Deletes a loan request with its instalments under right 679; one the work record took an instalment of
-- (status 1) stays.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeleteRequestLoan(p_company integer, p_person varchar, p_request integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Fee_LockRequester(p_company, p_person, 679, false);
    IF EXISTS (SELECT 1 FROM Tbl_Fee_Debit WHERE Company = p_company AND PersonelCode = p_person
                  AND RequestNO = p_request AND Status = 1) THEN
        RAISE EXCEPTION 'امکان حذف درخواست وام وجود ندارد .' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestloan', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_debit', true);
    DELETE FROM Tbl_Fee_Debit WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;
    DELETE FROM Tbl_Fee_RequestLoan WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_debit', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_requestloan', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeleteRequestLoan(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeleteRequestLoan(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeleteRequestLoan IS 'Deletes a loan request with its instalments. Called by the loan request list.';
