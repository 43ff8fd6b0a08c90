-- The rules of a guarantee-letter document (kinds 220 to 229) inside its save (Exr.SP_SaveDocument), over the
-- lines about to be written (pg_temp.Tmp_Exr_Lines), the letter's documents locked before
-- (Exr.Fun_RelatedDocuments): one letter per document; a given letter's number new among the company's given
-- letters, a received one's among its received ones; its party, bank account or box, dates and amounts; a
-- follow-up only of a letter its list offers (Exr.Fun_WarrantyCandidates), with what the letter holds
-- (expiry in force, current amount and blocked amount, currency, rate, bank account, project and kind)
-- written by the server, not taken from the writer; a stored document that a later one of its letter keeps
-- is not changed. Opening letters (Established) are the opening-balance window's. Other kinds pass as they
-- are.
CREATE OR REPLACE FUNCTION Exr.SP_HoldWarranty(p_company integer, h Tbl_Exr_HeadDocument,
                                               p_old Tbl_Exr_HeadDocument, p_user integer)
RETURNS Tbl_Exr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    l Tbl_Exr_DetailDocument%ROWTYPE;
    w Exr.Typ_Warranty;
    v_kind integer := h.IndexDocument;
    v_lines integer;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_boxes integer[];
    v_valuta integer;
    v_date boolean;
    v_amount boolean;
BEGIN
    IF v_kind NOT IN (220, 221, 222, 225, 226, 227, 228, 229) THEN
        RETURN h;
    END IF;
    SELECT count(*) INTO v_lines FROM pg_temp.Tmp_Exr_Lines;
    IF v_lines <> 1 THEN
        RAISE EXCEPTION 'سند ضمانت نامه یک ضمانت نامه دارد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT (jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, to_jsonb(t))).* INTO l FROM pg_temp.Tmp_Exr_Lines t;
    l.AggreementNumber := nullif(btrim(coalesce(l.AggreementNumber, '')), '');
    IF l.AggreementNumber IS NULL THEN
        RAISE EXCEPTION 'شماره ضمانت نامه نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;

    -- Opening letters are written by the opening-balance window's own save only.
    IF h.Established = 1 OR p_old.Established = 1 THEN
        RAISE EXCEPTION 'نوع سند خزانه نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF p_old.RecNo IS NOT NULL AND Exr.Fun_WarrantyFollowed(p_company, p_old.RecNo) THEN
        RAISE EXCEPTION 'ضمانت نامه در عملیات بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;

    -- The party: an active person or company (a due names none: its letter's).
    IF v_kind = 229 THEN
        h.RNPersona := NULL;
        h.RNCompany := NULL;
    ELSE
        IF NOT Exr.Fun_PartyValid(p_company, h.RNPersona, h.RNCompany) THEN
            RAISE EXCEPTION '%', CASE WHEN v_kind IN (225, 226, 227, 228) THEN 'پرداخت کننده نامعتبر مي باشد.'
                                      ELSE 'دريافت کننده نامعتبر مي باشد.' END USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- Received letters lie in a box of the user's as its cashier on the date.
    IF v_kind IN (225, 226, 227, 228) THEN
        v_boxes := Exr.Fun_CashierBoxes(p_company, p_user, h.DocumentDate);
        IF h.RNCash IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash c
                                            WHERE c.Company = p_company AND c.RecNo = h.RNCash AND c.Active = 1
                                              AND coalesce(c.DateOpen, '') <= h.DocumentDate) THEN
            RAISE EXCEPTION 'صندوق نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_boxes IS NOT NULL AND NOT h.RNCash = ANY (v_boxes) THEN
            RAISE EXCEPTION 'کاربر صندوقدار این صندوق نیست' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    -- A bank account is open on the document's date (the user's access to it is held by the save).
    IF v_kind IN (220, 226, 229) THEN
        IF h.RNAccountBank IS NULL
           OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank b
                           WHERE b.Company = p_company AND b.RecNo = h.RNAccountBank
                             AND coalesce(b.DateOpen, '') <= h.DocumentDate) THEN
            RAISE EXCEPTION 'حسـاب بــانـکـي نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_kind IN (220, 225) THEN
        IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument o
                     JOIN Tbl_Exr_DetailDocument od ON od.Company = o.Company AND od.RefRecNo = o.RecNo
                    WHERE o.Company = p_company AND o.IndexDocument = v_kind AND o.RecNo <> h.RecNo
                      AND (o.Accounting = 1 OR o.Established = 1) AND od.AggreementNumber = l.AggreementNumber) THEN
            RAISE EXCEPTION 'شماره ضمانت نامه تکراری می باشد.' USING ERRCODE = 'unique_violation';
        END IF;
        IF v_kind = 220 THEN
            SELECT coalesce(b.RNValuta, v_base) INTO v_valuta FROM Tbl_Acc_DefineAccountBank b
             WHERE b.Company = p_company AND b.RecNo = h.RNAccountBank;
            h.RNCash := NULL;
        ELSE
            IF h.RNBank IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b
                                                WHERE b.Company = p_company AND b.RecNo = h.RNBank) THEN
                RAISE EXCEPTION 'نـــــام بــــــانــک نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
            IF l.DRNValuta IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_StockCash s
                                                   WHERE s.Company = p_company AND s.RefCash = h.RNCash
                                                     AND s.RefValuta = l.DRNValuta) THEN
                RAISE EXCEPTION 'نـــــــــــوع ارز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
            v_valuta := l.DRNValuta;
            h.RNAccountBank := NULL;
        END IF;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(l.AgreementDate), false) THEN
            RAISE EXCEPTION 'تاریخ قرارداد نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF l.AgreementDate < h.DocumentDate THEN
            RAISE EXCEPTION 'تاریخ قرارداد نمی تواند کوچکتر از تاریخ رسید باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(l.ExpirationDate), false) THEN
            RAISE EXCEPTION 'تاریخ انقضاء نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF l.ExpirationDate < l.AgreementDate THEN
            RAISE EXCEPTION 'تاریخ انقضاء نمی تواند کوچکتر از تاریخ قرار داد باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_valuta = v_base THEN
            l.RateValuta := 1;
            l.Num := round(l.Num);
        END IF;
        IF coalesce(l.Num, 0) <= 0 THEN
            RAISE EXCEPTION 'تعداد ارز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(l.RateValuta, 0) <= 0 THEN
            RAISE EXCEPTION 'نرخ ارز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        l.DRNValuta := v_valuta;
        IF v_kind = 220 THEN
            l.BlockedPrecent := coalesce(l.BlockedPrecent, 0);
            l.PriceBlock := round(coalesce(l.PriceBlock, 0));
            IF l.BlockedPrecent < 0 OR l.BlockedPrecent > 100 THEN
                RAISE EXCEPTION 'درصد بلوکه نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
            IF l.PriceBlock < 0 THEN
                RAISE EXCEPTION 'مبلغ بلوکه نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
        ELSE
            l.BlockedPrecent := NULL;
            l.PriceBlock := NULL;
        END IF;
        l.AdvertIndex := NULL;
        l.AdvertNo := NULL;
        l.AdvertRecNo := NULL;
        l.ExpirationDateReNew := NULL;
    ELSE
        -- A follow-up takes a letter its list offers now, under the letter's lock.
        SELECT c.* INTO w
          FROM Exr.Fun_WarrantyCandidates(p_company, v_kind, h.RecNo, h.DocumentDate, coalesce(h.RNPersona, h.RNCompany),
                                          coalesce(h.RNAccountBank, 0), coalesce(h.RNCash, 0)) c
         WHERE c.AggreementNumber = l.AggreementNumber;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ضمانت نامه انتخاب شده برای این عملیات قابل انتخاب نیست' USING ERRCODE = 'check_violation';
        END IF;
        -- A given letter's deposit moves in its bank account: the user must be one who may use it.
        IF v_kind IN (221, 222) AND p_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, w.RNAccountBank) THEN
            RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF btrim(coalesce(l.Des, '')) = '' AND v_kind IN (221, 222, 229) THEN
            RAISE EXCEPTION 'شرح نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_kind IN (221, 222, 229) THEN
            h.RNProject := w.RNProject;
            h.RNGroupProjectFormal := w.RNGroupProjectFormal;
            h.WarrantyKindId := w.WarrantyKindId;
            h.RNAccountBank := CASE WHEN v_kind = 222 THEN NULL ELSE w.RNAccountBank END;
            h.RNGroupFormal1 := NULL;
        END IF;
        l.ExpirationDate := w.Date1;
        l.AgreementDate := w.AgreementDate;
        l.DRNValuta := w.DRNValuta;
        l.RateValuta := w.RateValuta;
        l.BlockedPrecent := CASE WHEN v_kind IN (221, 222, 229) THEN w.BlockedPrecent END;
        l.AdvertRecNo := CASE WHEN v_kind IN (222, 226, 228, 229) THEN w.DRecNo END;
        IF v_kind IN (221, 227) THEN
            l.AdvertIndex := coalesce(l.AdvertIndex, 0);
            IF l.AdvertIndex NOT IN (0, 1, 2, 3) THEN
                RAISE EXCEPTION 'نوع تغییر نامعتبر است' USING ERRCODE = 'check_violation';
            END IF;
            v_date := l.AdvertIndex IN (1, 3);
            v_amount := l.AdvertIndex IN (2, 3);
            IF v_date THEN
                IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(l.ExpirationDateReNew), false) THEN
                    RAISE EXCEPTION 'تاریخ انقضاء نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
                END IF;
                IF l.ExpirationDateReNew <= w.Date1 THEN
                    RAISE EXCEPTION 'تاریخ انقضاء جدید باید از تاریخ قبلی بزرگتر باشد.' USING ERRCODE = 'check_violation';
                END IF;
            ELSE
                l.ExpirationDateReNew := w.Date1;
            END IF;
            IF v_amount THEN
                IF l.AdvertNo IS NULL OR l.AdvertNo NOT IN (1, 2) THEN
                    RAISE EXCEPTION 'نوع تغییر مبلغ را مشخص کنید.' USING ERRCODE = 'check_violation';
                END IF;
                l.Num := coalesce(l.Num, 0);
                l.PriceBlock := CASE WHEN v_kind = 221 THEN round(coalesce(l.PriceBlock, 0)) END;
                IF w.DRNValuta = v_base THEN
                    l.Num := round(l.Num);
                END IF;
                IF l.Num < 0 OR coalesce(l.PriceBlock, 0) < 0 THEN
                    RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
                END IF;
                IF l.Num = 0 AND (v_kind = 227 OR l.PriceBlock = 0) THEN
                    RAISE EXCEPTION 'مبلغ تغییر یافته را وارد کنید.' USING ERRCODE = 'check_violation';
                END IF;
                IF l.AdvertNo = 2 AND coalesce(l.PriceBlock, 0) > coalesce(w.PriceBlock, 0) THEN
                    RAISE EXCEPTION 'مبلغ بلوکه کاهنده بیشتر از مبلغ بلوکه ضمانت نامه می باشد.'
                        USING ERRCODE = 'check_violation';
                END IF;
                IF l.AdvertNo = 2 AND l.Num > w.Num THEN
                    RAISE EXCEPTION '%', 'مبلغ ریالی تا قبل از این تمدید ' || to_char(w.Rial, 'FM999,999,999,999,999,990')
                        || ' ریال می باشد، مبلغ کاهنده وارد شده بیشتر از مبلغ ضمانت نامه می باشد.'
                        USING ERRCODE = 'check_violation';
                END IF;
            ELSE
                -- Neither the amount nor the bank balance moves: the row keeps what the letter holds.
                l.AdvertNo := 0;
                l.Num := w.Num;
                l.PriceBlock := CASE WHEN v_kind = 221 THEN w.PriceBlock END;
            END IF;
        ELSE
            l.AdvertIndex := NULL;
            l.AdvertNo := NULL;
            l.ExpirationDateReNew := NULL;
            l.Num := w.Num;
            l.PriceBlock := CASE WHEN v_kind IN (222, 229) THEN w.PriceBlock END;
        END IF;
    END IF;
    l.Rial := round(l.Num * l.RateValuta);
    l.Row := 1;
    l.Serial := NULL;
    l.Series := '';
    UPDATE pg_temp.Tmp_Exr_Lines t
       SET AggreementNumber = l.AggreementNumber, AgreementDate = l.AgreementDate, ExpirationDate = l.ExpirationDate,
           ExpirationDateReNew = l.ExpirationDateReNew, DRNValuta = l.DRNValuta, Num = l.Num,
           RateValuta = l.RateValuta, Rial = l.Rial, BlockedPrecent = l.BlockedPrecent, PriceBlock = l.PriceBlock,
           AdvertIndex = l.AdvertIndex, AdvertNo = l.AdvertNo, AdvertRecNo = l.AdvertRecNo, Serial = l.Serial,
           Series = l.Series, Row = l.Row;
    RETURN h;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_HoldWarranty(integer, Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocument, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_HoldWarranty IS
    'The rules of a guarantee-letter document inside its save. Called by Exr.SP_SaveDocument.';
