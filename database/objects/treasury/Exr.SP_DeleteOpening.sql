-- Deletes a document of the opening-balance window (Exr.SP_SaveOpening) in the caller's transaction, with
-- the documents that continue its line. Needs the kind's delete right; refused while another session edits
-- it, and, under its instrument's lock, for one the kind's Used names.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteOpening(p_company integer, p_kind integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    k Exr.Tbl_OpeningKinds%ROWTYPE;
    v_message text;
    v_line integer;
BEGIN
    SELECT * INTO k FROM Exr.Tbl_OpeningKinds o WHERE o.IndexDocument = p_kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Exr.Fun_ActingUser(p_company, k.DeleteRight);
    PERFORM 1 FROM Tbl_Exr_HeadDocument d
     WHERE d.Company = p_company AND d.RecNo = p_recno AND d.IndexDocument = p_kind AND d.Established = 1 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), p_recno) THEN
        RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    PERFORM Exr.Fun_RelatedDocuments(p_company, p_recno);
    EXECUTE format('SELECT %s($1, $2)', k.Used::regproc) INTO v_message USING p_company, p_recno;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = p_recno
    LOOP
        PERFORM Exr.SP_RemoveOpeningFollows(p_company, k.FollowKinds, v_line);
    END LOOP;
    DELETE FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteOpening(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteOpening(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteOpening IS
    'Deletes a document of the opening-balance window with the documents that continue it, in the caller''s transaction. Called by TForm_Exr_Opening.';
