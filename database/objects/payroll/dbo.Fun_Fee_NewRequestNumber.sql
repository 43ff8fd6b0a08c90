-- The number of a new loan request (p_loan) or insurance enrolment of a person: the one asked for, or the
-- person's largest + 1; refused when it is below 1 or taken.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_NewRequestNumber(p_loan boolean, p_company integer, p_person varchar,
                                                        p_request integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_number integer;
    v_taken boolean;
BEGIN
    WITH r AS (SELECT l.RequestNO FROM Tbl_Fee_RequestLoan l
                WHERE p_loan AND l.Company = p_company AND l.PersonelCode = p_person
               UNION ALL
               SELECT c.RequestNO FROM Tbl_Fee_RequestComIns c
                WHERE NOT p_loan AND c.Company = p_company AND c.PersonelCode = p_person)
    SELECT coalesce(p_request, coalesce(max(r.RequestNO), 0) + 1), coalesce(bool_or(r.RequestNO = p_request), false)
      INTO v_number, v_taken FROM r;
    IF v_number < 1 OR v_taken THEN
        RAISE EXCEPTION '%', CASE WHEN p_loan THEN 'شماره درخواست وام تکراری می باشد .'
                                  ELSE 'شماره درخواست بیمه تکمیلی تکراری می باشد .' END
            USING ERRCODE = 'unique_violation';
    END IF;
    RETURN v_number;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_NewRequestNumber(boolean, integer, varchar, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_NewRequestNumber IS
    'The number of a new request. Called by dbo.SP_Fee_SaveRequestLoan and dbo.SP_Fee_SaveRequestComIns.';
