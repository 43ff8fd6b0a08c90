-- Issues one voucher of the treasury (posting code 111) for temporary documents, in the caller's
-- transaction: the documents' articles become the voucher's lines through the posting interface, the
-- voucher and its documents are recorded in Tbl_Exr_HeadDocuments and Tbl_Exr_DetailDocuments, and the
-- documents become posted (state 4). Needs right 323. Every document must be the company's, in state 3,
-- in no other voucher and not being edited by another session; the documents are locked while this runs,
-- so two users cannot post one document twice. An empty date takes the latest of the documents' dates; a
-- given one must be a valid date no earlier than that.
-- Any refusal (ours or the posting interface's) raises its message and leaves nothing written.
-- Result: the new voucher's reference number (AdvertNo).
DROP FUNCTION IF EXISTS Exr.SP_SaveDocuments(integer, varchar, varchar, integer, integer[], text, integer, integer,
                                             integer);
CREATE FUNCTION Exr.SP_SaveDocuments(p_company integer, p_fiscalyear varchar, p_documentdate varchar,
                                     p_attach integer, p_documents integer[], p_des text, p_arm integer,
                                     p_sort integer, p_selected integer)
RETURNS TABLE (AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 323);
    v_count integer;
    v_date varchar;
    v_voucher record;
    v_batch integer;
    v_key integer;
    v_recno integer;
    v_refused constant text := 'اسناد انتخابی وضعیت صدور سند را ندارند';
BEGIN
    SELECT count(*), max(h.DocumentDate) INTO v_count, v_date
      FROM (SELECT h.* FROM Tbl_Exr_HeadDocument h
             WHERE h.Company = p_company AND h.RecNo = ANY (p_documents) AND h.FiscalYear = p_fiscalyear
               AND h.IndexState = 3 AND h.Accounting = 1
               AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocuments l
                                WHERE l.Company = h.Company AND l.AdvertRecNo = h.RecNo)
             ORDER BY h.RecNo FOR UPDATE) h;
    IF v_count = 0 OR v_count <> (SELECT count(DISTINCT d) FROM unnest(p_documents) d WHERE d > 0) THEN
        RAISE EXCEPTION '%', v_refused USING ERRCODE = 'check_violation';
    END IF;
    FOREACH v_recno IN ARRAY p_documents LOOP
        IF v_recno > 0 AND NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), v_recno) THEN
            RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
        END IF;
    END LOOP;
    -- A voucher never precedes its documents.
    IF nullif(btrim(p_documentdate), '') IS NOT NULL THEN
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false) THEN
            RAISE EXCEPTION 'تاریخ سند نامعتبر می باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF p_documentdate < v_date THEN
            RAISE EXCEPTION '%', 'تاریخ سند نمی تواند کوچکتر از ' || v_date || ' باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_date := p_documentdate;
    END IF;

    SELECT * INTO v_voucher FROM Acc.SP_SendAndSaveDocument(
        p_company, p_fiscalyear, v_date, v_user, 111, coalesce(p_attach, 0), p_sort, coalesce(p_arm, 0), p_des,
        p_selected,
        (SELECT jsonb_agg(jsonb_build_object('RecNo', d, 'Kind', 0)) FROM unnest(p_documents) d WHERE d > 0),
        (SELECT jsonb_agg(jsonb_build_object(
                    'RNMoein', a.RNMoein, 'RNOther', a.RNOther, 'RNPersona', a.RNPersona, 'RNCompany', a.RNCompany,
                    'RNCredibility', a.RNCredibility, 'RNAccountBank', a.RNAccountBank, 'RNCash', a.RNCash,
                    'RNCellar', a.RNCellar, 'RNAsset', a.RNAsset, 'RNSaleGroupObject', a.RNSaleGroupObject,
                    'RNSaleGroupCustomer', a.RNSaleGroupCustomer, 'RNGroupFormal', a.DRNGroupFormal,
                    'RNCostcenter', a.RNCostcenter, 'RNGroupCostFormal', a.DRNGroupCostFormal,
                    'RNProject', a.RNProject, 'RNGroupProjectFormal', a.DRNGroupProjectFormal,
                    'RNValuta', a.RNValuta, 'Debtor', a.Debtor, 'Creditor', a.Creditor, 'VDebtor', a.VDebtor,
                    'VCreditor', a.VCreditor, 'CurEqualRate', a.CurEqualRate, 'Des', a.Des,
                    'DateDetection', a.Date, 'NoDetection', a.Serial, 'DRNArm', a.RNArm)
                    ORDER BY h.DocumentDate, h.DayNo, a.Row)
           FROM Tbl_Exr_DetailAccounting a
           JOIN Tbl_Exr_HeadDocument h ON h.Company = a.Company AND h.RecNo = a.RefRecNo
          WHERE a.Company = p_company AND a.RefRecNo = ANY (p_documents))) v;

    v_batch := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadDocuments');
    INSERT INTO Tbl_Exr_HeadDocuments (Company, RecNo, FiscalYear, AdvertNo, DocumentDate, IssuantID)
    VALUES (p_company, v_batch, p_fiscalyear, v_voucher.AdvertNo, v_date, v_user);
    v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailDocuments', v_count);
    INSERT INTO Tbl_Exr_DetailDocuments (Company, DRecNo, RefRecNo, AdvertRecNo)
    SELECT p_company, v_key - 1 + row_number() OVER (ORDER BY d), v_batch, d
      FROM (SELECT DISTINCT d FROM unnest(p_documents) d WHERE d > 0) s;
    -- The state trigger lets the posting alone make a document posted.
    PERFORM Main.SP_SwitchRule('Exr.Posting', true);
    UPDATE Tbl_Exr_HeadDocument h SET IndexState = 4 WHERE h.Company = p_company AND h.RecNo = ANY (p_documents);
    PERFORM Main.SP_SwitchRule('Exr.Posting', false);
    RETURN QUERY SELECT v_voucher.AdvertNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveDocuments(integer, varchar, varchar, integer, integer[], text, integer, integer,
                                            integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveDocuments(integer, varchar, varchar, integer, integer[], text, integer, integer,
                                               integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveDocuments IS
    'Posts temporary treasury documents to one voucher of code 111 and marks them posted, in the caller''s transaction; the contract is in the file''s head. Called by TDM_Exr::fPostDocuments.';
