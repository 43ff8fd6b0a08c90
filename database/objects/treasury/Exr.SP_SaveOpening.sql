-- Saves one row of the opening-balance window in the caller's transaction: a document of the kind
-- (Exr.Tbl_OpeningKinds) with one line, Established = 1, not accounted, dated outside every fiscal year of
-- the company. p_row: the row's values by their lower-case names (recno and drecno of a stored row, 0 or
-- missing for a new one; fiscalyear, documentno, documentdate, and what the kind's rules read). What every
-- kind shares is held here: the kind's rights, the stored document found under its lock and its edit mark,
-- its instrument locked (Exr.Fun_RelatedDocuments) and not taken by a later step (the kind's Used), the
-- receipt number unique among the kind's opening documents of every year, the numbering; the kind's Rules
-- check the rest and fill the header and line, its Follow writes the documents that continue the line.
-- A refusal that names a field of the row raises SQLSTATE TF001 with the field in DETAIL.
-- Result: the document and its line.
CREATE OR REPLACE FUNCTION Exr.SP_SaveOpening(p_company integer, p_kind integer, p_row jsonb)
RETURNS TABLE (RecNo integer, DRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    k Exr.Tbl_OpeningKinds%ROWTYPE;
    r record;
    v_pair record;
    h Tbl_Exr_HeadDocument%ROWTYPE;
    v_old Tbl_Exr_HeadDocument%ROWTYPE;
    l Tbl_Exr_DetailDocument%ROWTYPE;
    v_user integer;
    v_new boolean;
    v_message text;
BEGIN
    SELECT * INTO k FROM Exr.Tbl_OpeningKinds o WHERE o.IndexDocument = p_kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(recno integer, drecno integer, fiscalyear varchar,
                                                      documentno integer, documentdate varchar);
    v_new := coalesce(r.recno, 0) <= 0;
    v_user := Exr.Fun_ActingUser(p_company, CASE WHEN v_new THEN k.NewRight ELSE k.EditRight END);

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.RecNo = r.recno AND d.IndexDocument = p_kind AND d.Established = 1
           FOR UPDATE;
        SELECT * INTO l FROM Tbl_Exr_DetailDocument d
         WHERE d.Company = p_company AND d.RefRecNo = r.recno AND d.DRecNo = r.drecno;
        IF v_old.RecNo IS NULL OR l.DRecNo IS NULL THEN
            RAISE EXCEPTION 'اطلاعات ثبت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), r.recno) THEN
            RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
        END IF;
    END IF;
    -- The stored instrument and the one the row names, locked before anything about them is read.
    PERFORM Exr.Fun_RelatedDocuments(p_company, coalesce(r.recno, 0), jsonb_build_array(p_row));
    IF NOT v_new THEN
        EXECUTE format('SELECT %s($1, $2)', k.Used::regproc) INTO v_message USING p_company, r.recno;
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = p_company AND y.StartFiscalYear = r.fiscalyear) THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(r.documentno, 0) <= 0 THEN
        RAISE EXCEPTION 'لطفا شماره رسید را وارد کنيد.' USING ERRCODE = 'TF001', DETAIL = 'documentno';
    END IF;
    -- Receipt numbers are the kind's own among its opening documents of every year: under the kind's
    -- opening lock and its series' lock of the year, which also numbers its references.
    PERFORM Exr.SP_LockNumberSeries(p_company, r.fiscalyear, p_kind, true);
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument d
                WHERE d.Company = p_company AND d.IndexDocument = p_kind AND d.Established = 1
                  AND d.DocumentNo = r.documentno AND d.RecNo <> coalesce(r.recno, 0)) THEN
        RAISE EXCEPTION 'شماره رسید تکراري مي باشد' USING ERRCODE = 'TF001', DETAIL = 'documentno';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'documentdate';
    END IF;

    h := v_old;
    h.Company := p_company;
    h.RecNo := coalesce(r.recno, 0);
    h.IndexDocument := p_kind;
    h.Established := 1;
    h.Accounting := 0;
    h.IndexState := 1;
    h.IndexBase := 1;
    h.IndexKind := coalesce(h.IndexKind, 0);
    h.IndexKind1 := coalesce(h.IndexKind1, 0);
    h.FiscalYear := r.fiscalyear;
    h.RNFiscalYear := (SELECT y.RecNo FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = p_company AND y.StartFiscalYear = r.fiscalyear LIMIT 1);
    h.DocumentNo := r.documentno;
    h.DocumentDate := r.documentdate;
    h.IssuantID := CASE WHEN v_new THEN v_user ELSE v_old.IssuantID END;
    l.Company := p_company;
    l.RefRecNo := h.RecNo;
    l.Row := 1;
    l.RateValuta := 1;
    l.DIndexKind := 0;
    l.DIndexKind1 := 0;
    l.WageNum := 0;
    l.Stagnant := 0;
    EXECUTE format('SELECT * FROM %s($1, $2, $3, $4, $5)', k.Rules::regproc) INTO v_pair
        USING p_company, v_user, p_row, h, l;
    h := v_pair.h;
    l := v_pair.l;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                WHERE y.Company = p_company AND r.documentdate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاریخ رسید نباید در بازه سالهای مالی باشد' USING ERRCODE = 'TF001', DETAIL = 'documentdate';
    END IF;
    l.Rial := round(coalesce(l.Num, 0) * coalesce(l.RateValuta, 1));
    h.SumRial := l.Rial;

    IF v_new OR v_old.FiscalYear IS DISTINCT FROM h.FiscalYear THEN
        SELECT coalesce(max(d.AdvertNo), 0) + 1 INTO h.AdvertNo FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = p_kind;
    END IF;
    IF v_new OR v_old.DocumentDate IS DISTINCT FROM h.DocumentDate THEN
        h.DayNo := Main.Fun_NextDayNo('Tbl_Exr_HeadDocument', p_company, NULL, h.DocumentDate, h.RecNo);
    END IF;

    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadDocument');
        INSERT INTO Tbl_Exr_HeadDocument SELECT (h).*;
        l.DRecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailDocument');
        l.RefRecNo := h.RecNo;
    ELSE
        PERFORM Exr.SP_RemoveOpeningFollows(p_company, k.FollowKinds, l.DRecNo);
        -- Every column as the rules left it; the header stays, and what refers to it.
        EXECUTE format('UPDATE Tbl_Exr_HeadDocument d SET (%s) = ROW(($1).*) WHERE d.Company = $2 AND d.RecNo = $3',
                       (SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) FROM pg_attribute a
                         WHERE a.attrelid = 'dbo.tbl_exr_headdocument'::regclass AND a.attnum > 0
                           AND NOT a.attisdropped))
            USING h, p_company, h.RecNo;
        DELETE FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = h.RecNo;
    END IF;
    INSERT INTO Tbl_Exr_DetailDocument SELECT (l).*;
    IF k.Follow IS NOT NULL THEN
        EXECUTE format('SELECT %s($1, $2, $3, $4, $5)', k.Follow::regproc) USING p_company, v_user, p_row, h, l;
    END IF;
    RETURN QUERY SELECT h.RecNo, l.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveOpening(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveOpening(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveOpening IS
    'Saves a row of the opening-balance window, in the caller''s transaction; the contract is in the file''s head. Called by TForm_Exr_Opening.';
