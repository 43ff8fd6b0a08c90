-- A new line of a request under right 120, numbered after the request's last line (under the request's row
-- lock), in the base currency, needed on p_need_date, under review, with one approver row per active user
-- of the process (an active process of the company; none while no process is chosen). Returns its Id.
CREATE OR REPLACE FUNCTION Exr.SP_NewRequestLine(p_company integer, p_request integer, p_steps integer,
                                                 p_need_date varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_id integer;
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 120);
    PERFORM 1 FROM Tbl_Exr_RequestFromExchequerHead h WHERE h.Company = p_company AND h.Id = p_request FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'درخواست مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_steps IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_RequestSeconderStepsHead s
                                            WHERE s.Company = p_company AND s.Id = p_steps AND s.IsActive = 1) THEN
        RAISE EXCEPTION 'فرایند تایید نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, RefId, Row, DIndexStatus, NeedDate, RNValuta)
    SELECT p_company, p_request, coalesce(max(d.Row), 0) + 1, 1, p_need_date, dbo.Fun_Acc_BaseValuta(p_company)
      FROM Tbl_Exr_RequestFromExchequerDetails d WHERE d.Company = p_company AND d.RefId = p_request
    RETURNING Id INTO v_id;
    INSERT INTO Tbl_Exr_RequestFromExchequerSecondersDetails (Company, PriorityNo, SencenderID, DRefId, DIndexStatus)
    SELECT s.Company, s.PriorityNo, s.SencenderID, v_id, 1
      FROM Tbl_Exr_RequestSeconderStepsDetail s
     WHERE s.Company = p_company AND s.RefId = p_steps AND s.IsActive = 1 AND s.SencenderID IS NOT NULL;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_NewRequestLine(integer, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_NewRequestLine(integer, integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_NewRequestLine IS
    'Adds a line to a payment request with its approvers from the process. Called by TForm_Exr_RequestFromExchequer.';
