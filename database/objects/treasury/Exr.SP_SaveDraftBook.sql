-- Saves a note book and leaves one leaf per serial of its range, in the caller's transaction. p_recno 0 makes
-- a new book (right 350), else changes that one (right 351). 1 to 255 leaves and a face limit above zero;
-- within the company no two books of one series share a serial, checked under a lock per series so two users
-- cannot both save overlapping books. A book with an issued leaf stays as it is. p_version: the version of
-- the book ('exr.notebook') its window read; a stored book changed since is refused (SQLSTATE TV001).
-- Result: the book's RecNo.
DROP FUNCTION IF EXISTS Exr.SP_SaveDraftBook(integer, integer, varchar, bigint, integer, varchar, numeric);
CREATE OR REPLACE FUNCTION Exr.SP_SaveDraftBook(p_company integer, p_recno integer, p_series varchar,
                                                p_startserial bigint, p_pagenum integer, p_datecash varchar,
                                                p_amount numeric, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_series varchar := coalesce(btrim(p_series), '');
    v_end bigint;
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, CASE WHEN coalesce(p_recno, 0) <= 0 THEN 350 ELSE 351 END);
    IF coalesce(p_recno, 0) > 0 THEN
        PERFORM 1 FROM Tbl_Exr_DefineDraft b WHERE b.Company = p_company AND b.RecNo = p_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'دسته سفته مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('exr.notebook', p_company, ARRAY[p_recno::text], p_version);
        -- The leaves are locked, so an issue of one of them in another session is waited for.
        PERFORM 1 FROM Tbl_Exr_DetailDraft l WHERE l.Company = p_company AND l.RefRecNo = p_recno
          ORDER BY l.DRecNo FOR UPDATE;
        IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailDraft l
                    WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.Paid = 1) THEN
            RAISE EXCEPTION 'از دسته سفته انتخابی سفته صادر شده است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_datecash), false) THEN
        RAISE EXCEPTION 'تاریخ دریافت را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_startserial, 0) <= 0 THEN
        RAISE EXCEPTION 'سریال شروع را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF p_pagenum IS NULL OR p_pagenum NOT BETWEEN 1 AND 255 THEN
        RAISE EXCEPTION 'تعداد برگها باید بین 1 تا 255 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_amount, 0) <= 0 THEN
        RAISE EXCEPTION 'مبلغ سفته ها را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    v_end := p_startserial + p_pagenum - 1;

    PERFORM pg_advisory_xact_lock(hashtext('exr.draftbook:' || p_company), hashtext(v_series));
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DefineDraft b
                WHERE b.Company = p_company AND b.Series = v_series AND b.RecNo <> coalesce(p_recno, 0)
                  AND b.StartSerial <= v_end AND b.EndSerial >= p_startserial) THEN
        RAISE EXCEPTION 'سریال سفته تکراري مي باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF coalesce(p_recno, 0) <= 0 THEN
        p_recno := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DefineDraft');
        INSERT INTO Tbl_Exr_DefineDraft (Company, RecNo, Series, StartSerial, EndSerial, PageNum, DateCash, Amount)
        VALUES (p_company, p_recno, v_series, p_startserial, v_end, p_pagenum, p_datecash, p_amount);
    ELSE
        UPDATE Tbl_Exr_DefineDraft b
           SET Series = v_series, StartSerial = p_startserial, EndSerial = v_end, PageNum = p_pagenum,
               DateCash = p_datecash, Amount = p_amount
         WHERE b.Company = p_company AND b.RecNo = p_recno;
    END IF;
    PERFORM Exr.SP_SyncBookLeaves(p_company, p_recno, p_startserial, v_end, 'Tbl_Exr_DetailDraft');
    RETURN p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveDraftBook(integer, integer, varchar, bigint, integer, varchar, numeric, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveDraftBook(integer, integer, varchar, bigint, integer, varchar, numeric, bigint) TO tarvanel_user;

-- Deletes a note book with its leaves (right 352), in the caller's transaction; a book with an issued leaf stays.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteDraftBook(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Exr.Fun_ActingUser(p_company, 352);
    PERFORM 1 FROM Tbl_Exr_DefineDraft b WHERE b.Company = p_company AND b.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دسته سفته مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM 1 FROM Tbl_Exr_DetailDraft l WHERE l.Company = p_company AND l.RefRecNo = p_recno ORDER BY l.DRecNo
        FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailDraft l WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.Paid = 1) THEN
        RAISE EXCEPTION 'از سفته انتخابی پرداختی صورت گرفته است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Exr_DefineDraft b WHERE b.Company = p_company AND b.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteDraftBook(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteDraftBook(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveDraftBook IS
    'Saves a note book and its leaves in the caller''s transaction; the contract is in the file''s head. Called by TForm_Exr_DefineDraft.';
COMMENT ON FUNCTION Exr.SP_DeleteDraftBook IS
    'Deletes a note book without issued leaves. Called by TForm_Exr_DefineDraft.';
