-- The start of the save of a loan request (p_loan) or an insurance enrolment: the checks of
-- dbo.Fun_Fee_LockRequester under the right of a new one (677, 686) or of a change (678, 687), and for a
-- change the request locked, refused when it is not there. True when the work record took one of the
-- changed request's months (status 1).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_OpenRequest(p_loan boolean, p_company integer, p_person varchar,
                                                   p_request integer, p_new boolean)
RETURNS boolean LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Fee_LockRequester(p_company, p_person,
                                      CASE WHEN p_loan THEN 677 ELSE 686 END + CASE WHEN p_new THEN 0 ELSE 1 END,
                                      p_new);
    IF p_new THEN
        RETURN false;
    END IF;
    IF p_loan THEN
        PERFORM FROM Tbl_Fee_RequestLoan
          WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request FOR UPDATE;
    ELSE
        PERFORM FROM Tbl_Fee_RequestComIns
          WHERE Company = p_company AND PersonelCode = p_person AND RequestNO = p_request FOR UPDATE;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', CASE WHEN p_loan THEN 'درخواست وام انتخابی وجود ندارد.'
                                  ELSE 'درخواست بیمه تکمیلی انتخابی وجود ندارد.' END
            USING ERRCODE = 'no_data_found';
    END IF;
    RETURN EXISTS (SELECT FROM Tbl_Fee_Debit d
                    WHERE p_loan AND d.Company = p_company AND d.PersonelCode = p_person
                      AND d.RequestNO = p_request AND d.Status = 1)
        OR EXISTS (SELECT FROM Tbl_Fee_PaymentComIns d
                    WHERE NOT p_loan AND d.Company = p_company AND d.PersonelCode = p_person
                      AND d.RequestNO = p_request AND d.Status = 1);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_OpenRequest(boolean, integer, varchar, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_OpenRequest IS
    'The checks and lock a request''s save starts with. Called by dbo.SP_Fee_SaveRequestLoan and dbo.SP_Fee_SaveRequestComIns.';
