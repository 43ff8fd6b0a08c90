-- A new payment request of the session's company under right 120: its header with the next number of the
-- company, taken under the numbering lock so that two requests made at once never share one.
CREATE OR REPLACE FUNCTION Exr.SP_NewRequest(p_company integer, p_date varchar)
RETURNS TABLE (Id integer, RequestNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_no integer;
    v_id integer;
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 120);
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Exr_RequestFromExchequerHead.RequestNo')));
    SELECT coalesce(max(h.RequestNo), 0) + 1 INTO v_no FROM Tbl_Exr_RequestFromExchequerHead h
     WHERE h.Company = p_company;
    INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, RequestNo, RequestDate)
    VALUES (p_company, v_no, p_date) RETURNING Tbl_Exr_RequestFromExchequerHead.Id INTO v_id;
    RETURN QUERY SELECT v_id, v_no;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_NewRequest(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_NewRequest(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_NewRequest IS
    'Creates a payment request with the next number of the company. Called by TForm_Exr_RequestFromExchequer.';
