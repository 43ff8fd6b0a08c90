-- Deletes a temporary goods request with its rows (right 1233; another issuer's as the group rights let the
-- user delete that issuer's documents). A confirmed request is not deleted.
DROP FUNCTION IF EXISTS Clr.SP_DeleteRqstObject(integer, integer, integer);
CREATE FUNCTION Clr.SP_DeleteRqstObject(p_recno integer, p_loaded_state integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(1233);
    v_old := Clr.Fun_RqstLockedHeader(v_actor.Company, p_recno, p_loaded_state);
    IF v_old.IndexState <> 1 THEN
        RAISE EXCEPTION 'سند در وضعیت تایید می باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_old.IssuantID, 'Delete') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteRqstObject(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteRqstObject(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeleteRqstObject IS
    'Deletes a temporary goods request with its rows. Called by the goods request window (RqstObjectData::fDelete).';
