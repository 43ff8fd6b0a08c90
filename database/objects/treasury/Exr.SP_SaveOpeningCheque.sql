-- Saves one opening received cheque (Exr.Fun_OpeningCheques) in the caller's transaction: its receipt (kind 207,
-- Established = 1, no articles: Accounting = 0) and, for a cheque with a bank (IndexNow 3) or a lawyer (4), its
-- hand-over (208) whose line follows the receipt line. p_row: the row's columns by their lower-case names (RecNo
-- and DRecNo of a stored row, 0 or missing for a new one). Opening cheques came in before the system's first
-- fiscal year: the receipt date, and the hand-over date of a handed-over cheque, lie in none of the company's
-- years. A handed-over row is not changed (it may be deleted), nor a cheque a later step took. The cheque is
-- held under its lock (Exr.Fun_RelatedDocuments) and must be received nowhere else.
-- Result: the receipt document and its line.
DROP FUNCTION IF EXISTS Exr.SP_SaveOpeningCheque(integer, jsonb);
CREATE FUNCTION Exr.SP_SaveOpeningCheque(p_company integer, p_row jsonb)
RETURNS TABLE (RecNo integer, DRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    r record;
    h Tbl_Exr_HeadDocument%ROWTYPE;
    v_old Tbl_Exr_HeadDocument%ROWTYPE;
    l Tbl_Exr_DetailDocument%ROWTYPE;
    v_user integer;
    v_new boolean;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_away boolean;
    v_receiver integer;
    v_serials text;
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(
        recno integer, drecno integer, fiscalyear varchar, documentno integer, documentdate varchar,
        indexnow smallint, rncash integer, rnpersona integer, rncompany integer, rnaccountbank integer,
        drnpersona integer, drncompany integer, transferdate varchar, rnmoein integer, id_operationconsts integer,
        drnbank integer, namearm varchar, codearm varchar, numberaccount varchar, drnvaluta integer,
        serial bigint, series varchar, date varchar, num numeric, ratevaluta numeric, des varchar, name varchar,
        tel varchar, address varchar);
    v_new := coalesce(r.recno, 0) <= 0;
    v_user := Exr.Fun_ActingUser(p_company, CASE WHEN v_new THEN 210 ELSE 211 END);
    v_away := coalesce(r.indexnow, 0) IN (3, 4);

    IF NOT v_new THEN
        SELECT * INTO v_old FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.RecNo = r.recno AND d.IndexDocument = 207 AND d.Established = 1
           FOR UPDATE;
        IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                                     WHERE d.Company = p_company AND d.RefRecNo = r.recno AND d.DRecNo = r.drecno) THEN
            RAISE EXCEPTION 'اطلاعات ثبت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF coalesce(v_old.IndexNow, 1) IN (3, 4) THEN
            RAISE EXCEPTION 'شما قادر به اصلاح این نوع واگذاری نمی باشید' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT pg_try_advisory_xact_lock(Exr.Fun_EditMarkKey(p_company), r.recno) THEN
            RAISE EXCEPTION 'این سند در حال ویرایش توسط کاربر دیگری می باشد' USING ERRCODE = 'lock_not_available';
        END IF;
    END IF;
    -- The stored cheque and the one the row names, locked before anything about them is read.
    PERFORM Exr.Fun_RelatedDocuments(p_company, coalesce(r.recno, 0),
                                     jsonb_build_array(jsonb_build_object('serial', r.serial,
                                                                          'series', coalesce(r.series, ''))));
    IF NOT v_new AND EXISTS (
           SELECT 1 FROM Tbl_Exr_DetailDocument o
             JOIN Tbl_Exr_DetailDocument d ON d.Company = o.Company AND d.Series = o.Series AND d.Serial = o.Serial
             JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
            WHERE o.Company = p_company AND o.RefRecNo = r.recno AND d.RefRecNo <> r.recno
              AND k.IndexDocument IN (208, 209, 210, 211, 212, 213, 214, 215, 218, 219)) THEN
        RAISE EXCEPTION 'چک در عملیات بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;

    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                    WHERE y.Company = p_company AND y.StartFiscalYear = r.fiscalyear) THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(r.documentno, 0) <= 0 THEN
        RAISE EXCEPTION 'شماره رسید را وارد کنید.' USING ERRCODE = 'check_violation';
    ELSIF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است.' USING ERRCODE = 'check_violation';
    ELSIF coalesce(r.indexnow, 0) NOT IN (1, 3, 4) THEN
        RAISE EXCEPTION 'وضعیت نامعتبر است.' USING ERRCODE = 'check_violation';
    ELSIF v_away AND num_nonnulls(r.rnpersona, r.rncompany) = 0 THEN
        RAISE EXCEPTION 'پرداخت کننده نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_away THEN
        -- A bank's receiver is a bank account in the cheque's currency open on the receipt date, one the user
        -- may use; a lawyer's a person or a company.
        v_receiver := CASE WHEN r.indexnow = 3 THEN r.rnaccountbank ELSE coalesce(r.drnpersona, r.drncompany) END;
        IF num_nonnulls(r.rnaccountbank, r.drnpersona, r.drncompany) <> 1
           OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                           WHERE f.Company = p_company AND f.RecNo = v_receiver
                             AND (r.indexnow = 3 AND r.rnaccountbank IS NOT NULL AND f.StateFormal = 7
                                  AND f.RNValuta = r.drnvaluta
                                  AND (btrim(coalesce(f.DateOpen, ''), ' /') = '' OR f.DateOpen <= r.documentdate)
                                  OR r.indexnow = 4 AND f.StateFormal = CASE WHEN r.drnpersona IS NOT NULL
                                                                             THEN 2 ELSE 3 END))
           OR (r.indexnow = 3 AND v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, r.rnaccountbank)) THEN
            RAISE EXCEPTION 'دریافت کننده نامعتبر است.' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.transferdate), false) THEN
            RAISE EXCEPTION 'تاریخ واگذاری نامعتبر است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_DefineOperation o
                    WHERE o.Company = p_company AND o.RNMoein = r.rnmoein AND o.Id_OperationConsts = r.id_operationconsts
                      AND coalesce(o.IsValuta, 0) = 0 AND o.Id_OperationConsts IN (9, 10, 11, 12)
                      AND NOT (v_away AND o.Id_OperationConsts = 11)) THEN
        RAISE EXCEPTION 'کد معین را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF r.id_operationconsts <> 11 AND coalesce(dbo.Fun_Main_ValidSolarDate(r.date), false) THEN
        IF r.date < r.documentdate THEN
            RAISE EXCEPTION 'تاریخ چک نمی تواند کوچکتر از تاریخ رسید باشد.' USING ERRCODE = 'check_violation';
        ELSIF r.date = r.documentdate THEN
            RAISE EXCEPTION 'تاریخ چک باید از تاریخ رسید بزرگتر باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF v_away AND r.transferdate < r.documentdate THEN
        RAISE EXCEPTION 'تاریخ واگذاری باید بزرگتر از تاریخ رسید باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                WHERE y.Company = p_company AND r.documentdate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاریخ رسید نباید در بازه سالهای مالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_away AND EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                           WHERE y.Company = p_company AND r.transferdate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاریخ واگزاری نباید در بازه سالهای مالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT string_agg(',' || d.Serial, '' ORDER BY d.DRecNo) INTO v_serials
      FROM Tbl_Exr_DetailDocument d JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.Series = coalesce(r.series, '') AND d.Serial = r.serial
       AND d.RefRecNo <> coalesce(r.recno, 0) AND k.IndexDocument = 207;
    IF v_serials IS NOT NULL THEN
        RAISE EXCEPTION '%', ' چکهای با شماره سریال ' || v_serials || ' تکراری است ' USING ERRCODE = 'unique_violation';
    END IF;

    -- The header and line as the receipt's own rules read them (cash box of the user, bank, serial, due
    -- date, currency, amounts; Exr.SP_CheckChequeReceipt).
    h := v_old;
    h.Company := p_company;
    h.RecNo := coalesce(r.recno, 0);
    h.IndexDocument := 207;
    h.Established := 1;
    h.Accounting := 0;
    h.IndexState := 1;
    h.IndexBase := 1;
    h.IndexKind := 0;
    h.IndexKind1 := 0;
    h.IndexNow := r.indexnow;
    h.FiscalYear := r.fiscalyear;
    h.RNFiscalYear := (SELECT y.RecNo FROM Tbl_Main_DefineFiscalYear y
                        WHERE y.Company = p_company AND y.StartFiscalYear = r.fiscalyear LIMIT 1);
    h.DocumentNo := r.documentno;
    h.DocumentDate := r.documentdate;
    h.RNCash := r.rncash;
    h.CodeCash := (SELECT c.CodeCash FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = r.rncash);
    h.RNPersona := r.rnpersona;
    h.RNCompany := CASE WHEN r.rnpersona IS NULL THEN r.rncompany END;
    h.TransferDate := CASE WHEN v_away THEN r.transferdate END;
    h.IssuantID := CASE WHEN v_new THEN v_user ELSE v_old.IssuantID END;

    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Lines;
    CREATE TEMP TABLE Tmp_Exr_Lines ON COMMIT DROP AS
    SELECT 1 AS Ordinal, x.* FROM jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, p_row) x;
    UPDATE pg_temp.Tmp_Exr_Lines x
       SET DRecNo = CASE WHEN v_new THEN NULL ELSE r.drecno END, RefRecNo = h.RecNo, Company = p_company, Row = 1,
           Series = coalesce(x.Series, ''), AdvertRecNo = NULL, Stagnant = 0,
           DIndexKind = 0, DIndexKind1 = 0, WageNum = 0,
           Num = CASE WHEN coalesce(x.DRNValuta, v_base) = v_base THEN round(coalesce(x.Num, 0)) ELSE coalesce(x.Num, 0) END,
           RateValuta = CASE WHEN coalesce(x.DRNValuta, v_base) = v_base THEN 1 ELSE coalesce(x.RateValuta, 0) END,
           Date = CASE WHEN x.Id_OperationConsts = 11 THEN '    /  /  ' ELSE x.Date END;
    UPDATE pg_temp.Tmp_Exr_Lines x SET Rial = round(x.Num * x.RateValuta);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines x WHERE x.Num < 0 OR x.RateValuta < 0) THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Exr.SP_CheckChequeReceipt(p_company, v_user, h);
    l := (SELECT jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, to_jsonb(x)) FROM pg_temp.Tmp_Exr_Lines x);
    h.SumRial := l.Rial;

    -- Numbers under the locks every writer of them takes; the receipt's number is the one typed.
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Exr_HeadDocument.DocumentNo')));
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument d
                WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = 207
                  AND d.DocumentNo = h.DocumentNo AND d.RecNo <> h.RecNo AND (d.Accounting = 1 OR d.Established = 1)) THEN
        RAISE EXCEPTION 'شماره سند تکراری است' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_new OR v_old.FiscalYear IS DISTINCT FROM h.FiscalYear THEN
        PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Exr_HeadDocument.AdvertNo')));
        SELECT coalesce(max(d.AdvertNo), 0) + 1 INTO h.AdvertNo FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.FiscalYear = h.FiscalYear AND d.IndexDocument = 207;
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Exr_HeadDocument.DayNo')));
    IF v_new OR v_old.DocumentDate IS DISTINCT FROM h.DocumentDate THEN
        SELECT coalesce(max(d.DayNo), 0) + 1 INTO h.DayNo FROM Tbl_Exr_HeadDocument d
         WHERE d.Company = p_company AND d.DocumentDate = h.DocumentDate;
    END IF;

    IF v_new THEN
        h.RecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_HeadDocument');
        INSERT INTO Tbl_Exr_HeadDocument SELECT (h).*;
        l.DRecNo := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DetailDocument');
        l.RefRecNo := h.RecNo;
        INSERT INTO Tbl_Exr_DetailDocument SELECT (l).*;
    ELSE
        UPDATE Tbl_Exr_HeadDocument d
           SET (FiscalYear, RNFiscalYear, DocumentNo, AdvertNo, DayNo, DocumentDate, IndexNow, RNCash, CodeCash,
                RNPersona, RNCompany, TransferDate, SumRial)
             = (h.FiscalYear, h.RNFiscalYear, h.DocumentNo, h.AdvertNo, h.DayNo, h.DocumentDate, h.IndexNow,
                h.RNCash, h.CodeCash, h.RNPersona, h.RNCompany, h.TransferDate, h.SumRial)
         WHERE d.Company = p_company AND d.RecNo = h.RecNo;
        DELETE FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = h.RecNo;
        INSERT INTO Tbl_Exr_DetailDocument SELECT (l).*;
    END IF;

    PERFORM Exr.SP_OpeningHandOver(p_company, v_user, p_row, h, l);
    RETURN QUERY SELECT h.RecNo, l.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveOpeningCheque(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveOpeningCheque(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveOpeningCheque IS
    'Saves an opening received cheque with its opening hand-over, in the caller''s transaction; the contract is in the file''s head. Called by the opening cheques window.';
