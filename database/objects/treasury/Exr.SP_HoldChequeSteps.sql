-- Holds the moves of received cheques in the save of a treasury document (Exr.SP_SaveDocument), over the
-- lines about to be written (pg_temp.Tmp_Exr_Lines), after the save has locked each of their cheques
-- (Exr.Fun_RelatedDocuments): so two sessions cannot both move one cheque, the second one waits and is
-- refused.
-- Every cheque document (203 to 215, 218, 219) and note issue (233): a stored line that a later step
-- continues keeps its cheque, amounts, account and due date, and the header its date, kind, party and cash
-- box.
-- A step (208 to 215, 218, 219), for each other line: the cheque is one the step may take now
-- (Exr.Fun_ChequeStepFault with the document's date and party and the user's cash boxes); the line continues
-- the cheque's latest line and carries the receipt's currency and amounts, and the cheque's due date (a
-- guarantee made ordinary, 214, gives its own); a cheque's hand-over or outcome line has a description, its
-- own or the cheque's latest. The header names its party as the step needs; an outcome's
-- sub-kinds follow from its kind. p_old: the stored header (null for a new document).
-- Received notes (237 to 245) move along the same steps, each 30 kinds above the cheques' (no debt buyer);
-- issued notes (233 to 236) only keep their continued lines here.
-- Result: the header as it is to be written.
DROP FUNCTION IF EXISTS Exr.SP_HoldChequeSteps(integer, Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocument, integer);
CREATE FUNCTION Exr.SP_HoldChequeSteps(p_company integer, h Tbl_Exr_HeadDocument, p_old Tbl_Exr_HeadDocument,
                                       p_user integer)
RETURNS Tbl_Exr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_party integer;
    v_state integer;
    v_boxes integer[];
    v_serial bigint;
    v_fault text;
    v_line record;
    v_cheque record;
    -- Received notes take the received cheques' steps, 30 kinds above them.
    v_note boolean := h.IndexDocument BETWEEN 237 AND 245;
    v_kind integer := h.IndexDocument - CASE WHEN h.IndexDocument BETWEEN 237 AND 245 THEN 30 ELSE 0 END;
    v_word text := CASE WHEN h.IndexDocument BETWEEN 233 AND 245 THEN 'سفته' ELSE 'چک' END;
BEGIN
    IF h.IndexDocument NOT IN (203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219,
                               233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245) THEN
        RETURN h;
    END IF;

    -- Lines that a later step continues stay as that step found them.
    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Followed;
    CREATE TEMP TABLE Tmp_Exr_Followed ON COMMIT DROP AS
    SELECT f.DRecNo FROM Exr.Fun_FollowedLines(p_company, h.RecNo) f(DRecNo);
    SELECT d.Serial INTO v_serial
      FROM Tbl_Exr_DetailDocument d JOIN pg_temp.Tmp_Exr_Followed f ON f.DRecNo = d.DRecNo
     WHERE d.Company = p_company
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                        WHERE t.DRecNo = d.DRecNo AND t.Series = d.Series AND t.Serial = d.Serial
                          AND t.Num = d.Num AND t.Rial = d.Rial AND t.RateValuta = d.RateValuta
                          AND t.DRNValuta IS NOT DISTINCT FROM d.DRNValuta
                          AND t.Id_OperationConsts IS NOT DISTINCT FROM d.Id_OperationConsts
                          AND t.RNMoein IS NOT DISTINCT FROM d.RNMoein AND t.Date IS NOT DISTINCT FROM d.Date)
     ORDER BY d.Row LIMIT 1;
    IF v_serial IS NOT NULL THEN
        RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_serial || ' " در عملیات بعدی استفاده شده است.'
            USING ERRCODE = 'check_violation';
    END IF;

    -- The kind of hand-over and the outcome of an outcome document follow from its kind.
    IF v_kind IN (209, 210, 211, 212, 213, 218, 219) THEN
        h.IndexKind := CASE WHEN v_kind IN (209, 210) THEN 1 WHEN v_kind = 211 THEN 2
                            WHEN v_kind IN (212, 213) THEN 3 ELSE 4 END;
        h.IndexKind1 := CASE WHEN v_kind IN (209, 212, 218) THEN 1 ELSE 2 END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Followed)
       AND (h.DocumentDate, h.IndexKind, h.IndexKind1, h.RNPersona, h.RNCompany, h.RNAccountBank_Formal, h.RNCash,
            h.RNAccountBank, h.CodeCash)
           IS DISTINCT FROM (p_old.DocumentDate, p_old.IndexKind, p_old.IndexKind1, p_old.RNPersona, p_old.RNCompany,
                             p_old.RNAccountBank_Formal, p_old.RNCash, p_old.RNAccountBank, p_old.CodeCash) THEN
        RAISE EXCEPTION '%', ('یکی از ' || (CASE WHEN v_word = 'چک' THEN 'چکها' ELSE 'سفته ها' END)
                              || ' در عملیات بعدی استفاده شده است.') USING ERRCODE = 'check_violation';
    END IF;
    -- Issued cheques have their own rules (Exr.SP_HoldPaidCheques).
    IF v_kind NOT BETWEEN 208 AND 219 OR h.IndexDocument BETWEEN 233 AND 236 THEN
        RETURN h;
    END IF;

    -- The party: a bank account for a bank hand-over and its outcomes, else a person or a company; none for a
    -- guarantee made ordinary.
    IF v_kind <> 214 THEN
        v_party := coalesce(h.RNPersona, h.RNCompany, h.RNAccountBank_Formal);
        v_state := CASE WHEN h.RNPersona IS NOT NULL THEN 2 WHEN h.RNCompany IS NOT NULL THEN 3 ELSE 7 END;
        -- Notes are not sold to a debt buyer.
        IF v_kind = 208 AND h.IndexKind NOT BETWEEN 1 AND (CASE WHEN v_note THEN 3 ELSE 4 END) THEN
            RAISE EXCEPTION 'نوع واگذاری نامعتبر است' USING ERRCODE = 'check_violation';
        END IF;
        IF num_nonnulls(h.RNPersona, h.RNCompany, h.RNAccountBank_Formal) <> 1
           OR (v_state = 7) <> (v_kind BETWEEN 208 AND 213 AND h.IndexKind = 1)
           OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                           WHERE f.Company = p_company AND f.RecNo = v_party AND f.StateFormal = v_state) THEN
            RAISE EXCEPTION 'دریافت کننده را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_kind = 214 AND h.IndexKind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'نوع تبدیل نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- Cheques that come back go to a cash box the user keeps; a lawyer's collection to a bank account.
    v_boxes := Exr.Fun_CashierBoxes(p_company, p_user, h.DocumentDate);
    IF v_kind IN (210, 211, 213, 219) THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash x WHERE x.Company = p_company AND x.RecNo = h.RNCash) THEN
            RAISE EXCEPTION 'صندوق را مشخص کنید.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_boxes IS NOT NULL AND NOT h.RNCash = ANY (v_boxes) THEN
            RAISE EXCEPTION 'کاربر صندوقدار این صندوق نیست' USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSE
        h.RNCash := NULL;
    END IF;
    IF v_kind = 212 AND h.RNAccountBank IS NULL THEN
        RAISE EXCEPTION 'حساب بانکی را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;

    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE t.Serial IS NULL) THEN
        RAISE EXCEPTION '%', 'شماره ' || v_word || ' را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    -- The outcome of a handed-over note tells each note's story.
    IF h.IndexDocument BETWEEN 239 AND 243
       AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t WHERE btrim(coalesce(t.Des, '')) = '') THEN
        RAISE EXCEPTION 'شرح را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t GROUP BY t.Series, t.Serial HAVING count(*) > 1) THEN
        RAISE EXCEPTION 'سریال تکراری ثبت شده است .' USING ERRCODE = 'unique_violation';
    END IF;
    FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines l
              WHERE NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Followed f WHERE f.DRecNo = l.DRecNo)
              ORDER BY l.Ordinal LOOP
        SELECT * INTO v_cheque FROM Exr.Fun_ReceivedCheques(p_company, h.RecNo, v_line.Serial,
                                                            CASE WHEN v_note THEN 237 ELSE 207 END) r
         WHERE r.Series = v_line.Series;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_line.Serial || ' " دریافت نشده است.'
                USING ERRCODE = 'check_violation';
        END IF;
        -- The line the window found is no longer the cheque's latest: another step took it meanwhile.
        IF coalesce(v_line.AdvertRecNo, 0) > 0 AND v_line.AdvertRecNo <> v_cheque.AdvertRecNo THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_line.Serial || ' " در عملیات بعدی استفاده شده است.'
                USING ERRCODE = 'check_violation';
        END IF;
        v_fault := Exr.Fun_ChequeStepFault(h.IndexDocument, v_party, h.DocumentDate, v_boxes, v_cheque.Serial,
                                           v_cheque.Pos, v_cheque.PosDate, v_cheque.PosKind, v_cheque.Holder,
                                           v_cheque.Stagnant, v_cheque.ReceiptOperation, v_cheque.OrdinaryKind,
                                           v_cheque.Box, coalesce(v_cheque.DrawerPersona, v_cheque.DrawerCompany));
        IF v_fault IS NOT NULL THEN
            RAISE EXCEPTION '%', v_fault USING ERRCODE = 'check_violation';
        END IF;
        IF v_kind = 214 AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_line.Date), false) THEN
            RAISE EXCEPTION 'تاریخ را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
        -- A hand-over or an outcome says what it is for: a line without a description of its own takes the
        -- cheque's latest one, as the window does, and one with none at all is refused.
        IF NOT v_note AND (v_kind BETWEEN 208 AND 213 OR v_kind IN (218, 219))
           AND coalesce(nullif(btrim(v_line.Des), ''), nullif(btrim(v_cheque.LatestDes), '')) IS NULL THEN
            PERFORM Main.SP_RaiseLineError(v_line.Ordinal, 'شرح را وارد کنید.');
        END IF;
        UPDATE pg_temp.Tmp_Exr_Lines l
           SET AdvertRecNo = v_cheque.AdvertRecNo, AdvertIndex = NULL, DRNValuta = v_cheque.Valuta,
               Num = v_cheque.Num, RateValuta = v_cheque.RateValuta, Rial = v_cheque.Rial,
               Date = CASE WHEN v_kind = 214 THEN l.Date ELSE v_cheque.DueDate END,
               Des = coalesce(nullif(btrim(l.Des), ''), v_cheque.LatestDes)
         WHERE l.Ordinal = v_line.Ordinal;
    END LOOP;
    RETURN h;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_HoldChequeSteps(integer, Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocument, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_HoldChequeSteps IS
    'Holds the moves of received cheques in a treasury document''s save, under their locks; the contract is in the file''s head. Called by Exr.SP_SaveDocument.';
