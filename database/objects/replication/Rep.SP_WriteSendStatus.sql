-- Writes a warehouse document's replication hold (2) or release (0) on its header and every line, one
-- statement each, so that a release reaches the receivers as the header and its lines together, and
-- records who did it and why (HeldBy 1: held until the form's transfer state). The header's own trigger
-- writes the header's state itself (p_header false). The callers check rights.
CREATE OR REPLACE FUNCTION Rep.SP_WriteSendStatus(p_company integer, p_recno integer, p_status integer,
                                                  p_heldby integer, p_header boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_SwitchRule('rep.sendstatus', true);
    UPDATE Tbl_Clr_HeadDocument h SET StatusSend = p_status
     WHERE p_header AND h.Company = p_company AND h.RecNo = p_recno AND h.StatusSend <> p_status;
    UPDATE Tbl_Clr_DetailDocument d SET StatusSend = p_status
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.StatusSend <> p_status;
    PERFORM Main.SP_SwitchRule('rep.sendstatus', false);
    INSERT INTO Rep.Tbl_LogChangeTable AS l (Company, TableName, RecNo, StatusSend, HeldBy, UserID)
    VALUES (p_company, '[dbo].[Tbl_Clr_HeadDocument]', p_recno, p_status, p_heldby,
            (SELECT u.UserID FROM Tbl_Main_DefineUser u WHERE u.SQLUserName = session_user::text LIMIT 1))
    ON CONFLICT (Company, TableName, RecNo) DO UPDATE
        SET StatusSend = EXCLUDED.StatusSend, HeldBy = EXCLUDED.HeldBy, ChangeDate = localtimestamp,
            UserID = EXCLUDED.UserID;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_WriteSendStatus(integer, integer, integer, integer, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_WriteSendStatus IS
    'Writes a warehouse document''s replication hold on its header and lines and in the register. Called by Rep.SP_SetSendStatus, Rep.SP_ReleaseDocument and Rep.Trg_Clr_SendStatus.';
