-- Writes a saved loan request's (p_loan) or insurance enrolment's schedule from Tmp_Fee_RequestSchedule
-- (dbo.SP_Fee_ReadRequestSchedule): a changed request loses its months but those the work record took,
-- which stay as they are; the other rows are written, the schedule table's rule switched off meanwhile.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_WriteRequestSchedule(p_loan boolean, p_company integer, p_person varchar,
                                                           p_request integer, p_new boolean)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rule text := CASE WHEN p_loan THEN 'TableRights.dbo.tbl_fee_debit' ELSE 'TableRights.dbo.tbl_fee_paymentcomins' END;
BEGIN
    PERFORM Main.SP_SwitchRule(v_rule, true);
    IF p_loan THEN
        DELETE FROM Tbl_Fee_Debit d WHERE NOT p_new AND d.Company = p_company AND d.PersonelCode = p_person
                                      AND d.RequestNO = p_request AND d.Status <> 1;
        INSERT INTO Tbl_Fee_Debit (Company, RequestNO, PersonelCode, DebitYear, DebitMonth, DebitPrice, Status)
        SELECT p_company, p_request, p_person, s.Year, s.Month, s.Amount, coalesce(s.Status, 0)
          FROM pg_temp.Tmp_Fee_RequestSchedule s WHERE coalesce(s.Status, 0) <> 1;
    ELSE
        DELETE FROM Tbl_Fee_PaymentComIns d WHERE NOT p_new AND d.Company = p_company AND d.PersonelCode = p_person
                                              AND d.RequestNO = p_request AND d.Status <> 1;
        INSERT INTO Tbl_Fee_PaymentComIns (Company, RequestNO, PersonelCode, Year, Month, EmployeePrice, MasterPrice,
                                           Status)
        SELECT p_company, p_request, p_person, s.Year, s.Month, s.Amount, s.Second, coalesce(s.Status, 0)
          FROM pg_temp.Tmp_Fee_RequestSchedule s WHERE coalesce(s.Status, 0) <> 1;
    END IF;
    PERFORM Main.SP_SwitchRule(v_rule, false);
    DROP TABLE pg_temp.Tmp_Fee_RequestSchedule;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_WriteRequestSchedule(boolean, integer, varchar, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_WriteRequestSchedule IS
    'Writes a saved request''s schedule. Called by dbo.SP_Fee_SaveRequestLoan and dbo.SP_Fee_SaveRequestComIns.';
