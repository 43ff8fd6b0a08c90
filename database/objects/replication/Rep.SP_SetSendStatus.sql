-- Holds a warehouse document back from replication (p_status 2) or releases it (0), header and lines
-- together (Rep.SP_WriteSendStatus). Right 4040, for the session's company.
CREATE OR REPLACE FUNCTION Rep.SP_SetSendStatus(p_recno integer, p_status integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Rep.Fun_CallerCompany(4040, (SELECT h.Company FROM Tbl_Clr_HeadDocument h
                                                       WHERE h.RecNo = p_recno LIMIT 1));
BEGIN
    IF p_status IS NULL OR p_status NOT IN (0, 2) THEN
        RAISE EXCEPTION 'وضعیت ارسال نادرست است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند انبار یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Rep.SP_WriteSendStatus(v_company, p_recno, p_status, 0);
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SetSendStatus(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_SetSendStatus(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_SetSendStatus IS
    'Holds (2) or releases (0) a warehouse document for replication, header and lines together. Called by the replication windows.';
