-- Deletes the surplus (p_kind 1012) or shortage (1133) document of a tag's serial count, for the session's
-- company under the kind's delete right and the tag's lock: only the document the tag names as its own,
-- never another tag's or the quantity count's, and not once it is priced or posted or a later document is
-- based on it. The tag opens again as its documents go (Clr.Trg_Clr_ConflictDocumentGone).
CREATE OR REPLACE FUNCTION Clr.SP_DeleteCountSerialDocument(p_header integer, p_kind integer,
                                                            p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_recno integer;
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1012, 1133) THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_RequireRight((SELECT r.DeleteRight FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = p_kind));
    PERFORM Clr.Fun_LockedTag(v_company, p_header);
    SELECT CASE WHEN p_kind = 1012 THEN t.RNExcess1 ELSE t.RNLack1 END INTO v_recno
      FROM Tbl_Clr_HeadSupplyTag t WHERE t.Company = v_company AND t.RecNo = p_header;
    SELECT * INTO v_old FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_company AND h.RecNo = v_recno AND h.IndexDocument = p_kind AND h.System = 1 FOR UPDATE;
    IF coalesce(v_recno, 0) = 0 OR NOT FOUND THEN
        RAISE EXCEPTION 'سندی یافت نشد!' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_old.IndexState > 2 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                        WHERE d.Company = v_company AND d.RefRecNo = v_recno AND d.DIndexState > 2) THEN
        RAISE EXCEPTION 'بعضی از اقلام وضعیت قیمت گذاری دارند.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailDocument b
                 ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = d.DIndexDocument
                    AND b.RecNoAdvert > 0
                WHERE d.Company = v_company AND d.RefRecNo = v_recno) THEN
        RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A confirmed system document: only the count documents' own delete takes it, under its kind's right.
    PERFORM Clr.SP_DeleteCountDocuments(v_company, ARRAY[v_recno]);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteCountSerialDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteCountSerialDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteCountSerialDocument IS
    'Deletes a surplus or shortage document of a tag''s serial count, that one only. Called by the serial count window.';
