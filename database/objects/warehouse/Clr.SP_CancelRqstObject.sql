-- Takes back the confirmation of a goods request (right 1236) while nothing has been delivered against it
-- nor asked to be bought for it:
-- the header returns to state 1 with no date and no confirmer, every row to no confirmed quantity (in
-- both units, so that no reader counts it as confirmed), delivery state 0 and no date.
DROP FUNCTION IF EXISTS Clr.SP_CancelRqstObject(integer, integer, integer);
CREATE FUNCTION Clr.SP_CancelRqstObject(p_recno integer, p_loaded_state integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(1236);
    v_old := Clr.Fun_RqstLockedHeader(v_actor.Company, p_recno, p_loaded_state);
    IF v_old.IndexState <> 2 THEN
        RAISE EXCEPTION 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                 JOIN Tbl_Clr_DetailDocument s ON s.Company = d.Company AND s.RecNoAdvert = d.DRecNo
                                              AND s.IndexAdvert = 1163
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno)
       OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    JOIN Clr.Tbl_DetailOrderBuy o ON o.Company = d.Company AND o.RecNoAdvert = d.DRecNo
                                                 AND o.DIndexDocument = 1165 AND o.DIndexStatus <> 3
                   WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Clr_DetailDocument d SET Value = 0, PriValue = 0, ForValue = 0, IndexReceipt = 0, DDocumentDate = ''
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', true);
    UPDATE Tbl_Clr_HeadDocument h
       SET DocumentDate = '', SeconderID = 0, IndexState = 1,
           ModifyUser = session_user::text, ModifyDate = to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('Clr.CancelConfirm', false);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CancelRqstObject(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_CancelRqstObject(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_CancelRqstObject IS
    'Takes back a goods request''s confirmation while nothing was delivered against it. Called by the goods request window in confirmation (RqstObjectData::fCancel).';
