-- Writes the long description of a stored warehouse document (up to 500 characters): the kind's edit right,
-- an issuer the user may edit for, and no other live session editing the document.
CREATE OR REPLACE FUNCTION Clr.SP_SetDocumentFullDes(p_recno integer, p_text text, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    v_old := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    PERFORM Clr.SP_RequireRight((SELECT r.EditRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = v_old.IndexDocument));
    IF NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_old.IssuantID, 'Edit') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF length(coalesce(p_text, '')) > 500 THEN
        RAISE EXCEPTION 'طول توضیحات بیش از ۵۰۰ حرف است' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Clr_HeadDocument h SET FullDes = nullif(p_text, '')
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetDocumentFullDes(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetDocumentFullDes(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetDocumentFullDes IS
    'Writes the long description of a stored warehouse document. Called by CellarDocumentsData::pSetFullDes.';
