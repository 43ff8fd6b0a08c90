-- Deletes a treasury document with its lines and articles in the caller's transaction and takes its
-- movements, and what documents sharing its instruments moved through it, back out of the kept balances (a
-- deletion that would leave a balance negative is refused).
-- Needs the kind's delete right; a document no longer confirmed (Exr.SP_CheckConfirmed), one another
-- session is editing, or one with a received cheque that a later step took, stays.
DROP FUNCTION IF EXISTS Exr.SP_DeleteDocument(integer, integer);
CREATE FUNCTION Exr.SP_DeleteDocument(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_doc Tbl_Exr_HeadDocument%ROWTYPE;
    v_right integer;
BEGIN
    SELECT * INTO v_doc FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT r.DeleteRight INTO v_right FROM Exr.Tbl_DocumentKindRights r WHERE r.IndexDocument = v_doc.IndexDocument;
    PERFORM Exr.Fun_ActingUser(p_company, coalesce(v_right, -1));
    PERFORM Exr.SP_CheckConfirmed(v_doc.IndexState);
    IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), p_recno) THEN
        RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    -- The documents sharing its instruments move again without it.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Related;
    CREATE TEMP TABLE Tmp_Exr_Related ON COMMIT DROP AS
    SELECT r.RecNo FROM Exr.Fun_RelatedDocuments(p_company, p_recno) r(RecNo);
    -- A cheque a later step took stays where that step found it (its cheques are locked above).
    IF EXISTS (SELECT 1 FROM Exr.Fun_FollowedLines(p_company, p_recno)) THEN
        RAISE EXCEPTION '%', 'یکی از ' || (CASE WHEN v_doc.IndexDocument BETWEEN 233 AND 245
                                                  AND v_doc.IndexDocument <> 237 THEN 'سفته ها' ELSE 'چکها' END)
                             || ' در عملیات بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A returned cheque whose leaf was voided since stays returned.
    IF EXISTS (SELECT 1 FROM Exr.Fun_VoidedReturnLines(p_company, p_recno)) THEN
        RAISE EXCEPTION 'این چک ابطال شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- A guarantee letter's document that a later one of the letter keeps, too.
    IF Exr.Fun_WarrantyFollowed(p_company, p_recno) THEN
        RAISE EXCEPTION 'ضمانت نامه در عملیات بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Movements;
    CREATE TEMP TABLE Tmp_Exr_Movements ON COMMIT DROP AS
    SELECT m.IsBank, m.RefAccount, m.RefValuta, -m.Amount AS Amount
      FROM (SELECT p_recno AS RecNo UNION SELECT r.RecNo FROM pg_temp.Tmp_Exr_Related r) d
     CROSS JOIN LATERAL Exr.Fun_DocumentMovements(p_company, d.RecNo) m;
    DELETE FROM Tbl_Exr_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno;
    INSERT INTO pg_temp.Tmp_Exr_Movements
    SELECT m.* FROM pg_temp.Tmp_Exr_Related r CROSS JOIN LATERAL Exr.Fun_DocumentMovements(p_company, r.RecNo) m;
    PERFORM Exr.SP_CheckStockFromDate(p_company, p_recno, v_doc.DocumentDate, 'حذف');
    PERFORM Exr.SP_ApplyMovements(p_company);
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteDocument(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteDocument(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteDocument IS
    'Deletes a treasury document and takes its movements out of the kept balances, in the caller''s transaction. Called by TDM_Exr::fDeleteDocument.';
