-- Holds a warehouse document back from replication (p_status 2) or releases it (0): the state is written
-- on the header and on every line in one statement each, so the publication's row filter sends the header
-- and its lines together when the document is released, as inserts. Right 4040, for the session's company.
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
    PERFORM Main.SP_SwitchRule('rep.sendstatus', true);
    UPDATE Tbl_Clr_HeadDocument h SET StatusSend = p_status
     WHERE h.Company = v_company AND h.RecNo = p_recno AND h.StatusSend <> p_status;
    UPDATE Tbl_Clr_DetailDocument d SET StatusSend = p_status
     WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.StatusSend <> p_status;
    PERFORM Main.SP_SwitchRule('rep.sendstatus', false);
    INSERT INTO Rep.Tbl_LogChangeTable AS l (Company, TableName, RecNo, StatusSend, UserID)
    VALUES (v_company, '[dbo].[Tbl_Clr_HeadDocument]', p_recno, p_status,
            (SELECT u.UserID FROM Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text LIMIT 1))
    ON CONFLICT (Company, TableName, RecNo) DO UPDATE
        SET StatusSend = EXCLUDED.StatusSend, ChangeDate = localtimestamp, UserID = EXCLUDED.UserID;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SetSendStatus(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_SetSendStatus(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_SetSendStatus IS
    'Holds (2) or releases (0) a warehouse document for replication, header and lines together. Called by the replication windows.';
