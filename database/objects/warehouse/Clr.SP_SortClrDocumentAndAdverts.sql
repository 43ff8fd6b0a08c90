-- Renumbers the documents of one kind in one warehouse and fiscal year by their date and day sequence,
-- from the kind's first number of the year (1 where the year has no numbering), in one transaction under
-- the numbering lock every writer of these numbers takes, so that no save takes a number in between; the
-- base numbers held by rows based on them or drawing on them follow. Refused while a document of them is
-- incomplete or posted (its voucher names its number), or under another live session's edit lock. Needs
-- right 11002; the session's company. Result: the number of documents whose number changed.
DROP FUNCTION IF EXISTS Clr.SP_SortClrDocumentAndAdverts(text, integer, integer);
CREATE FUNCTION Clr.SP_SortClrDocumentAndAdverts(p_year text, p_kind integer, p_cellar integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_start integer;
    v_changed integer;
BEGIN
    PERFORM Clr.SP_RequireRight(11002);
    IF coalesce(p_cellar, 0) = 0 THEN
        RAISE EXCEPTION 'انبار انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(v_company, hashtext(lower('Tbl_Clr_HeadDocument.DocumentNo')));
    PERFORM 1 FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_company AND h.FiscalYear = p_year AND h.IndexDocument = p_kind AND h.RNCellar = p_cellar
     ORDER BY h.RecNo FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                WHERE h.Company = v_company AND h.FiscalYear = p_year AND h.IndexDocument = p_kind
                  AND h.RNCellar = p_cellar AND h.IndexState IN (4, 5)) THEN
        RAISE EXCEPTION ' بدلیل صدور سند حسابداری در سال مالی مرتب سازی امکان پذیر نیست !'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                WHERE h.Company = v_company AND h.FiscalYear = p_year AND h.IndexDocument = p_kind
                  AND h.RNCellar = p_cellar AND Clr.Fun_EditLockHeld(h.Company, h.RecNo, h.LockPid)
                  AND h.LockPid IS DISTINCT FROM pg_backend_pid()) THEN
        RAISE EXCEPTION 'سندی از این نوع در حال ویرایش است.' USING ERRCODE = 'lock_not_available';
    END IF;
    SELECT n.StartNumber INTO v_start
      FROM Tbl_Main_FiscalYearNumber n
      JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo
     WHERE n.Company = v_company AND n.StartFiscalYear = p_year AND k.IndexDocument = p_kind
     LIMIT 1;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Renumber (RecNo integer PRIMARY KEY, OldNo integer, NewNo integer)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Renumber');
    TRUNCATE pg_temp.Tmp_Clr_Renumber;
    INSERT INTO pg_temp.Tmp_Clr_Renumber
    SELECT h.RecNo, h.DocumentNo,
           coalesce(v_start, 1) - 1 + row_number() OVER (ORDER BY h.DocumentDate::text COLLATE "C", h.DayNo, h.RecNo)
      FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_company AND h.FiscalYear = p_year AND h.IndexDocument = p_kind AND h.RNCellar = p_cellar;
    DELETE FROM pg_temp.Tmp_Clr_Renumber WHERE OldNo = NewNo;
    SELECT count(*) INTO v_changed FROM pg_temp.Tmp_Clr_Renumber;
    IF v_changed = 0 THEN
        RETURN 0;
    END IF;
    -- Out of the way first, so that the unique number never meets a number about to move.
    UPDATE Tbl_Clr_HeadDocument h SET DocumentNo = -r.NewNo
      FROM pg_temp.Tmp_Clr_Renumber r WHERE h.Company = v_company AND h.RecNo = r.RecNo;
    UPDATE Tbl_Clr_HeadDocument h SET DocumentNo = r.NewNo
      FROM pg_temp.Tmp_Clr_Renumber r WHERE h.Company = v_company AND h.RecNo = r.RecNo;
    -- Rows of later documents keep the number of the document they name.
    UPDATE Tbl_Clr_DetailDocument d SET AdvertNo = r.NewNo
      FROM Tbl_Clr_DetailDocument b JOIN pg_temp.Tmp_Clr_Renumber r ON r.RecNo = b.RefRecNo
     WHERE b.Company = v_company AND d.Company = v_company AND d.RecNoAdvert = b.DRecNo
       AND d.IndexAdvert = p_kind;
    UPDATE Tbl_Clr_DetailDocument d SET NoReceipt = r.NewNo
      FROM Tbl_Clr_DetailDocument b JOIN pg_temp.Tmp_Clr_Renumber r ON r.RecNo = b.RefRecNo
     WHERE b.Company = v_company AND d.Company = v_company AND d.RecNoReceipt = b.DRecNo
       AND d.IndexReceipt = p_kind;
    RETURN v_changed;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SortClrDocumentAndAdverts(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SortClrDocumentAndAdverts(text, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SortClrDocumentAndAdverts IS
    'Renumbers a kind''s documents of a warehouse and year in date order, with the base numbers naming them. Called by the renumbering window.';
