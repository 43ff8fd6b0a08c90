-- Holds the rules of issued cheques in the save of a treasury document (Exr.SP_SaveDocument), over the lines
-- about to be written (pg_temp.Tmp_Exr_Lines), after the save has locked each of their cheques
-- (Exr.Fun_RelatedDocuments): the second of two sessions taking one leaf or cheque waits and is refused.
-- 203 issue: a drawing bank account, dated from its opening on; an opening one (Established) only term and
--   guarantee cheques to a person or company; the payee as the payment kind (IndexKind) says: 0 a person or
--   company, 1 another bank account of the company in the same currency, 2 a cash box, with a person standing for the
--   cash; each line an operation of the kind (0: 5, 6, 7, 8, 36, 37; else 5) and a free leaf of the account
--   (Exr.Fun_FreeChequeLeaves), which gives its series, key and the account's currency; a current-dated
--   cheque (5, 36, 37) dated on the document, a term cheque (6, 7) after it, a guarantee cheque (8) undated;
--   an amount and rate.
-- 233 note issue: as 203, with the operations 16 (dated on the document), 17 (term) and 18 (guarantee,
--   undated), only 16 for a transfer, a free note leaf (Exr.Fun_FreeDraftLeaves) and an amount within the
--   book's face limit, in the base currency; never an opening document.
-- 234 to 236, the notes' due, guarantee made ordinary and return: as 204 to 206 over the issued notes.
-- 204 due, 205 guarantee made ordinary, 206 return: each line a cheque the step may take now
--   (Exr.Fun_PaidChequeFault with the document's account or receiver), continuing its latest line with the
--   issue's amounts and currency, and its due date (a guarantee made ordinary gives its own, after the
--   document's date); a return keeps a line whose leaf was voided since (Exr.Fun_VoidedReturnLines).
-- Lines that a later step continues stay as they are (Exr.SP_HoldChequeSteps).
-- Result: the header as it is to be written.
DROP FUNCTION IF EXISTS Exr.SP_HoldPaidCheques(integer, Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocument, integer);
CREATE FUNCTION Exr.SP_HoldPaidCheques(p_company integer, h Tbl_Exr_HeadDocument, p_old Tbl_Exr_HeadDocument,
                                       p_user integer)
RETURNS Tbl_Exr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_leaf record;
    v_cheque record;
    v_fault text;
    v_valuta integer;
    v_opened varchar;
    v_party integer;
    -- Issued notes take the issued cheques' steps, 30 kinds above them.
    v_note boolean := h.IndexDocument BETWEEN 233 AND 236;
    v_kind integer := h.IndexDocument - CASE WHEN h.IndexDocument BETWEEN 233 AND 236 THEN 30 ELSE 0 END;
    v_word text := CASE WHEN h.IndexDocument BETWEEN 233 AND 236 THEN 'سفته' ELSE 'چک' END;
BEGIN
    IF v_kind NOT BETWEEN 203 AND 206 THEN
        RETURN h;
    END IF;
    IF v_kind IN (203, 204, 205) THEN
        SELECT a.RNValuta, nullif(btrim(a.DateOpen, ' /'), '') INTO v_valuta, v_opened
          FROM Tbl_Acc_DefineAccountBank a
         WHERE a.Company = p_company AND a.RecNo = h.RNAccountBank;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ابتدا حساب بانکی را مشخص کنید.' USING ERRCODE = 'check_violation';
        END IF;
        -- A cheque is drawn on an account from the day it was opened on (an opening issue records what came
        -- before the system).
        IF v_kind = 203 AND NOT v_note AND h.Established = 0 AND v_opened IS NOT NULL
           AND h.DocumentDate < v_opened THEN
            RAISE EXCEPTION '%', 'با توجه به حساب بانکی، تاریخ رسید باید بعد از تاریخ ''' || v_opened || ''' باشد.'
                USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        h.RNAccountBank := NULL;
    END IF;
    -- Notes carry no currency of their own.
    IF v_note THEN
        v_valuta := dbo.Fun_Acc_BaseValuta(p_company);
        h.Established := 0;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.Serial IS NULL) THEN
        RAISE EXCEPTION '%', CASE WHEN h.IndexDocument = 236 THEN 'شماره سفته را مشخص کنید.'
                                  ELSE 'شماره سریال ' || v_word || ' را وارد کنید.' END USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t GROUP BY t.Serial, t.Series HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'سریال تکراری ثبت شده است .' USING ERRCODE = 'unique_violation';
    END IF;

    IF v_kind = 203 THEN
        h.IndexKind := coalesce(h.IndexKind, 0);
        -- An opening issue holds term and guarantee cheques to a person or company.
        IF h.Established = 1 THEN
            h.IndexKind := 0;
        END IF;
        IF h.IndexKind = 0 THEN
            h.RNAccountBank_Formal := NULL;
            h.RNCash := NULL;
            v_party := coalesce(h.RNPersona, h.RNCompany);
            IF num_nonnulls(h.RNPersona, h.RNCompany) <> 1
               OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = p_company AND f.RecNo = v_party
                                 AND f.StateFormal = CASE WHEN h.RNPersona IS NOT NULL THEN 2 ELSE 3 END) THEN
                RAISE EXCEPTION 'دریافت کننده را وارد کنید.' USING ERRCODE = 'check_violation';
            END IF;
        ELSIF h.IndexKind = 1 THEN
            h.RNPersona := NULL;
            h.RNCompany := NULL;
            h.RNCash := NULL;
            IF h.RNAccountBank_Formal IS NULL OR h.RNAccountBank_Formal = h.RNAccountBank
               OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank a WHERE a.Company = p_company
                                 AND a.RecNo = h.RNAccountBank_Formal
                                 AND (v_note OR a.RNValuta IS NOT DISTINCT FROM v_valuta)) THEN
                RAISE EXCEPTION 'دریافت کننده را وارد کنید.' USING ERRCODE = 'check_violation';
            END IF;
        ELSIF h.IndexKind = 2 THEN
            h.RNPersona := NULL;
            h.RNCompany := NULL;
            h.RNAccountBank_Formal := NULL;
            IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = h.RNCash) THEN
                RAISE EXCEPTION 'دریافت کننده را وارد کنید.' USING ERRCODE = 'check_violation';
            END IF;
            IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefinePersona p WHERE p.Company = p_company AND p.AsCash = 1) THEN
                RAISE EXCEPTION 'ابتدا در تفضیلی اشخاص واسط صندوق را مشخص کنید.' USING ERRCODE = 'check_violation';
            END IF;
        ELSE
            RAISE EXCEPTION 'نوع پرداخت نامعتبر است' USING ERRCODE = 'check_violation';
        END IF;
        FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines l
                  WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Followed f WHERE f.DRecNo = l.DRecNo)
                  ORDER BY l.Ordinal LOOP
            IF v_note AND v_line.Id_OperationConsts IS NULL THEN
                RAISE EXCEPTION 'نوع عملیات را وارد کنید' USING ERRCODE = 'check_violation';
            END IF;
            IF v_line.Id_OperationConsts IS NULL
               OR NOT v_line.Id_OperationConsts = ANY (CASE WHEN v_note AND h.IndexKind = 0 THEN ARRAY[16, 17, 18]
                                                            WHEN v_note THEN ARRAY[16]
                                                            WHEN h.Established = 1 THEN ARRAY[6, 7, 8]
                                                            WHEN h.IndexKind = 0 THEN ARRAY[5, 6, 7, 8, 36, 37]
                                                            ELSE ARRAY[5] END) THEN
                RAISE EXCEPTION 'نوع عملیات را انتخاب کنید!' USING ERRCODE = 'check_violation';
            END IF;
            IF v_note THEN
                SELECT * INTO v_leaf FROM Exr.Fun_FreeDraftLeaves(p_company, h.DocumentDate, h.RecNo) f
                 WHERE f.Serial = v_line.Serial AND (coalesce(v_line.Series, '') = '' OR f.Series = v_line.Series)
                 ORDER BY f.Series LIMIT 1;
                IF NOT FOUND THEN
                    RAISE EXCEPTION '%', 'سفته با شماره سریال " ' || v_line.Serial || ' " برگ سفید سفته نیست.'
                        USING ERRCODE = 'check_violation';
                END IF;
            ELSE
                SELECT * INTO v_leaf FROM Exr.Fun_FreeChequeLeaves(p_company, h.RNAccountBank, h.DocumentDate, h.RecNo) f
                 WHERE f.Serial = v_line.Serial AND (coalesce(v_line.Series, '') = '' OR f.Series = v_line.Series)
                 ORDER BY f.Series LIMIT 1;
            END IF;
            IF NOT FOUND THEN
                RAISE EXCEPTION '%', 'چک با شماره سریال " ' || v_line.Serial || ' " برگ سفید دسته چک این حساب بانکی نیست.'
                    USING ERRCODE = 'check_violation';
            END IF;
            IF v_line.Id_OperationConsts IN (8, 18) THEN
                v_line.Date := NULL;
            ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_line.Date), false) THEN
                RAISE EXCEPTION 'تاریخ را وارد کنید.' USING ERRCODE = 'check_violation';
            ELSIF v_line.Date COLLATE "C" < h.DocumentDate COLLATE "C" THEN
                RAISE EXCEPTION '%', 'تاریخ ' || v_word || ' نمی تواند کوچکتر از تاریخ رسید باشد.'
                    USING ERRCODE = 'check_violation';
            ELSIF v_line.Id_OperationConsts IN (5, 36, 37, 16) AND v_line.Date <> h.DocumentDate THEN
                RAISE EXCEPTION '%', 'تاریخ ' || v_word || ' باید با تاریخ رسید برابر باشد' USING ERRCODE = 'check_violation';
            ELSIF v_line.Id_OperationConsts IN (6, 7, 17) AND v_line.Date = h.DocumentDate THEN
                RAISE EXCEPTION '%', 'تاریخ ' || v_word || ' باید از تاریخ رسید بزرگتر باشد.' USING ERRCODE = 'check_violation';
            END IF;
            IF coalesce(v_line.Num, 0) = 0 THEN
                RAISE EXCEPTION '%', CASE WHEN v_note THEN 'مبلغ را وارد کنید.' ELSE 'تعداد را وارد کنید.' END
                    USING ERRCODE = 'check_violation';
            END IF;
            -- A note's face limit is its book's.
            IF v_note AND v_line.Num > v_leaf.Num THEN
                RAISE EXCEPTION 'مبلغ سفته نمی تواند بزرگتر از سقف سفته باشد.' USING ERRCODE = 'check_violation';
            END IF;
            UPDATE pg_temp.Tmp_Exr_Lines l
               SET Series = v_leaf.Series, DRNValuta = v_valuta, Date = v_line.Date, DIndexKind = h.IndexKind,
                   DRNCheque = CASE WHEN v_note THEN NULL ELSE v_leaf.AdvertRecNo END,
                   DRNDraft = CASE WHEN v_note THEN v_leaf.AdvertRecNo END,
                   RateValuta = CASE WHEN v_note THEN 1 ELSE l.RateValuta END,
                   Rial = CASE WHEN v_note THEN l.Num ELSE l.Rial END,
                   -- A row keeps only its link to the payment request it pays (Exr.SP_SavePurposes).
                   AdvertRecNo = CASE WHEN l.AdvertIndex = 3990 AND NOT v_note THEN l.AdvertRecNo END,
                   AdvertIndex = CASE WHEN l.AdvertIndex = 3990 AND NOT v_note THEN 3990 END,
                   RNMoein = coalesce(l.RNMoein, Exr.Fun_OperationAccount(p_company, l.Id_OperationConsts, v_valuta))
             WHERE l.Ordinal = v_line.Ordinal;
        END LOOP;
        RETURN h;
    END IF;

    -- The later steps.
    IF v_kind = 206 THEN
        v_party := coalesce(h.RNPersona, h.RNCompany, h.RNAccountBank_Formal);
        h.RNCash := NULL;
        -- A note comes back from a person or a company only.
        IF num_nonnulls(h.RNPersona, h.RNCompany, h.RNAccountBank_Formal) <> 1
           OR (v_note AND h.RNAccountBank_Formal IS NOT NULL)
           OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = p_company AND f.RecNo = v_party
                             AND f.StateFormal = CASE WHEN h.RNPersona IS NOT NULL THEN 2
                                                      WHEN h.RNCompany IS NOT NULL THEN 3 ELSE 7 END) THEN
            RAISE EXCEPTION 'دریافت کننده را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        h.RNPersona := NULL;
        h.RNCompany := NULL;
        h.RNAccountBank_Formal := NULL;
        h.RNCash := NULL;
    END IF;
    -- A returned cheque whose leaf was voided since keeps its line.
    IF EXISTS (SELECT 1 FROM Exr.Fun_VoidedReturnLines(p_company, h.RecNo) v(DRecNo)
                WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                                    JOIN Tbl_Exr_DetailDocument d ON d.Company = p_company AND d.DRecNo = t.DRecNo
                                   WHERE t.DRecNo = v.DRecNo AND t.Serial = d.Serial AND t.Series = d.Series)) THEN
        RAISE EXCEPTION 'این چک ابطال شده است.' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines l
              WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Followed f WHERE f.DRecNo = l.DRecNo)
              ORDER BY l.Ordinal LOOP
        SELECT * INTO v_cheque FROM Exr.Fun_IssuedCheques(p_company, h.RecNo,
                                                         CASE WHEN v_note THEN 233 ELSE 203 END) c
         WHERE c.Serial = v_line.Serial AND (coalesce(v_line.Series, '') = '' OR c.Series = v_line.Series)
         ORDER BY c.Series LIMIT 1;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_line.Serial || ' " صادر نشده است.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_line.AdvertRecNo, 0) > 0 AND v_line.AdvertRecNo <> v_cheque.AdvertRecNo THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_line.Serial || ' " در عملیات بعدی استفاده شده است.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF p_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_cheque.Account) THEN
            RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_fault := Exr.Fun_PaidChequeFault(h.IndexDocument, h.RNAccountBank, v_party, h.DocumentDate, v_cheque.Serial,
                                           v_cheque.Pos, v_cheque.PosDate, v_cheque.IssueOperation, v_cheque.DueDate,
                                           v_cheque.Account,
                                           coalesce(v_cheque.PayeePersona, v_cheque.PayeeCompany, v_cheque.PayeeBank),
                                           v_cheque.Leaf, v_cheque.Invalidate);
        IF v_fault IS NOT NULL THEN
            RAISE EXCEPTION '%', v_fault USING ERRCODE = 'check_violation';
        END IF;
        IF v_kind = 205 AND (NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_line.Date), false)
                                      OR v_line.Date COLLATE "C" <= h.DocumentDate COLLATE "C") THEN
            RAISE EXCEPTION 'تاریخ را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE pg_temp.Tmp_Exr_Lines l
           SET Series = v_cheque.Series, AdvertRecNo = v_cheque.AdvertRecNo, AdvertIndex = NULL,
               DRNCheque = CASE WHEN v_note THEN NULL ELSE v_cheque.Leaf END,
               DRNDraft = CASE WHEN v_note THEN v_cheque.Leaf END, DRNValuta = v_cheque.Valuta, Num = v_cheque.Num,
               RateValuta = v_cheque.RateValuta, Rial = v_cheque.Rial,
               Id_OperationConsts = v_cheque.IssueOperation,
               RNMoein = (SELECT i.RNMoein FROM Tbl_Exr_DetailDocument i
                           WHERE i.Company = p_company AND i.DRecNo = v_cheque.IssueDRecNo),
               Date = CASE WHEN v_kind = 205 THEN l.Date ELSE v_cheque.DueDate END
         WHERE l.Ordinal = v_line.Ordinal;
    END LOOP;
    RETURN h;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_HoldPaidCheques(integer, Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocument, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_HoldPaidCheques IS
    'Holds the rules of issued cheques in a treasury document''s save, under their locks; the contract is in the file''s head. Called by Exr.SP_SaveDocument.';
