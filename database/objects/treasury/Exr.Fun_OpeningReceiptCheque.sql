-- The rules of an opening received cheque (kind 207, Exr.SP_SaveOpening), in the order the user is told them:
-- a row with a bank or a lawyer is not changed (it may be deleted); where the cheque is (1 in the box, 3 with
-- a bank, 4 with a lawyer), a handed-over cheque's payer, receiver (a bank account in the cheque's currency
-- the user may use, opened by the receipt date, or a lawyer who is a person or a company) and hand-over date
-- (outside every fiscal year, not before the receipt); a cheque operation (9, 10, 12; a guarantee, 11, only
-- in the box), a term cheque's due date after the receipt; no other receipt of the cheque; and the cheque
-- receipt's own rules (Exr.SP_CheckChequeReceipt: the user's cash box, bank, serial, currency, amounts).
-- Fills the header's box, payer and hand-over date and the line's cheque.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningReceiptCheque(p_company integer, p_user integer, p_row jsonb,
                                                        INOUT h Tbl_Exr_HeadDocument, INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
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
    v_away := coalesce(r.indexnow, 0) IN (3, 4);
    IF h.RecNo > 0 AND coalesce(h.IndexNow, 1) IN (3, 4) THEN
        RAISE EXCEPTION 'شما قادر به اصلاح این نوع واگذاری نمی باشید' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(r.indexnow, 0) NOT IN (1, 3, 4) THEN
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
           OR (r.indexnow = 3 AND p_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, r.rnaccountbank)) THEN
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
    IF v_away AND EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y
                           WHERE y.Company = p_company AND r.transferdate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاریخ واگزاری نباید در بازه سالهای مالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT string_agg(',' || d.Serial, '' ORDER BY d.DRecNo) INTO v_serials
      FROM Tbl_Exr_DetailDocument d JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.Series = coalesce(r.series, '') AND d.Serial = r.serial
       AND d.RefRecNo <> h.RecNo AND k.IndexDocument = 207;
    IF v_serials IS NOT NULL THEN
        RAISE EXCEPTION '%', ' چکهای با شماره سریال ' || v_serials || ' تکراری است ' USING ERRCODE = 'unique_violation';
    END IF;

    h.IndexKind := 0;
    h.IndexKind1 := 0;
    h.IndexNow := r.indexnow;
    h.RNCash := r.rncash;
    h.CodeCash := (SELECT c.CodeCash FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = r.rncash);
    h.RNPersona := r.rnpersona;
    h.RNCompany := CASE WHEN r.rnpersona IS NULL THEN r.rncompany END;
    h.TransferDate := CASE WHEN v_away THEN r.transferdate END;

    DROP TABLE IF EXISTS pg_temp.Tmp_Exr_Lines;
    CREATE TEMP TABLE Tmp_Exr_Lines ON COMMIT DROP AS
    SELECT 1 AS Ordinal, x.* FROM jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, p_row) x;
    UPDATE pg_temp.Tmp_Exr_Lines x
       SET DRecNo = CASE WHEN h.RecNo > 0 THEN l.DRecNo END, RefRecNo = h.RecNo, Company = p_company, Row = 1,
           Series = coalesce(x.Series, ''), AdvertRecNo = NULL, Stagnant = 0,
           DIndexKind = 0, DIndexKind1 = 0, WageNum = 0,
           Num = CASE WHEN coalesce(x.DRNValuta, v_base) = v_base THEN round(coalesce(x.Num, 0)) ELSE coalesce(x.Num, 0) END,
           RateValuta = CASE WHEN coalesce(x.DRNValuta, v_base) = v_base THEN 1 ELSE coalesce(x.RateValuta, 0) END,
           Date = CASE WHEN x.Id_OperationConsts = 11 THEN '    /  /  ' ELSE x.Date END;
    UPDATE pg_temp.Tmp_Exr_Lines x SET Rial = round(x.Num * x.RateValuta);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines x WHERE x.Num < 0 OR x.RateValuta < 0) THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Exr.SP_CheckChequeReceipt(p_company, p_user, h);
    l := (SELECT jsonb_populate_record(NULL::Tbl_Exr_DetailDocument, to_jsonb(x)) FROM pg_temp.Tmp_Exr_Lines x);
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningReceiptCheque(integer, integer, jsonb, Tbl_Exr_HeadDocument, Tbl_Exr_DetailDocument)
    FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningReceiptCheque IS
    'Checks and fills an opening received cheque. Called by Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
