-- The rules of an opening received note (kind 237, Exr.SP_SaveOpening), in the order the user is told them:
-- where it is (1 in the box, 3 with a bank, 4 with a lawyer), a cash box the user keeps on the receipt date,
-- the payer a person or a company, a handed-over note's receiver (a bank account the user may use opened by
-- the receipt date, or a lawyer who is a person or a company) and hand-over date, the bank and branch named
-- on the note, an ordinary (19) or guarantee (20) note operation, a serial, an ordinary note's due date after
-- the receipt date, the hand-over not before the receipt, an amount above zero; and no other receipt of the
-- same note. Fills the header's box and payer and the line's note.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningReceiptDraft(p_company integer, p_user integer, p_row jsonb,
                                                       INOUT h Tbl_Exr_HeadDocument, INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_away boolean;
    v_boxes integer[];
    v_serials text;
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(indexnow smallint, rncash integer, rnpersona integer,
        rncompany integer, rnaccountbank integer, drnpersona integer, drncompany integer, transferdate varchar,
        drnbank integer, namearm varchar, codearm varchar, numberaccount varchar, rnmoein integer,
        id_operationconsts integer, serial bigint, series varchar, date varchar, num numeric, des varchar,
        name varchar, tel varchar, address varchar);
    IF coalesce(r.indexnow, 0) NOT IN (1, 3, 4) THEN
        RAISE EXCEPTION 'وضعيت نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'indexnow';
    END IF;
    v_away := r.indexnow IN (3, 4);
    v_boxes := Exr.Fun_CashierBoxes(p_company, p_user, h.DocumentDate);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash c
                    WHERE c.Company = p_company AND c.RecNo = r.rncash AND c.Active = 1
                      AND (v_boxes IS NULL OR c.RecNo = ANY (v_boxes))) THEN
        RAISE EXCEPTION 'صــنــــدوق نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codecash';
    END IF;
    IF NOT Exr.Fun_PartyValid(p_company, r.rnpersona, r.rncompany) THEN
        RAISE EXCEPTION 'پرداخت کننده نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeformal';
    END IF;
    IF v_away THEN
        IF NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = p_company AND f.Active = 1
                          AND (r.indexnow = 3 AND num_nonnulls(r.drnpersona, r.drncompany) = 0
                               AND f.RecNo = r.rnaccountbank AND f.StateFormal = 7
                               AND (btrim(coalesce(f.DateOpen, ''), ' /') = '' OR f.DateOpen <= h.DocumentDate)
                               AND (p_user = 0 OR dbo.Fun_Acc_AccountBankReadable(p_company, f.RecNo))
                               OR r.indexnow = 4 AND r.rnaccountbank IS NULL
                                  AND num_nonnulls(r.drnpersona, r.drncompany) = 1
                                  AND f.RecNo = coalesce(r.drnpersona, r.drncompany)
                                  AND f.StateFormal = CASE WHEN r.drnpersona IS NOT NULL THEN 2 ELSE 3 END)) THEN
            RAISE EXCEPTION 'دریافت کننده نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeaccount';
        END IF;
        IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.transferdate), false) THEN
            RAISE EXCEPTION 'تاریخ واگذاری نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'transferdate';
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b WHERE b.Company = p_company AND b.RecNo = r.drnbank) THEN
        RAISE EXCEPTION 'بانک را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'drnbank';
    END IF;
    IF btrim(coalesce(r.namearm, '')) = '' THEN
        RAISE EXCEPTION 'نام شعبه و شماره حساب را مشخص کنید.' USING ERRCODE = 'TF001', DETAIL = 'namearm';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_DefineOperation o
                    WHERE o.Company = p_company AND o.RNMoein = r.rnmoein AND o.Id_OperationConsts = r.id_operationconsts
                      AND o.Id_OperationConsts IN (19, 20) AND coalesce(o.IsValuta, 0) = 0) THEN
        RAISE EXCEPTION 'کد معین را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'operation';
    END IF;
    IF coalesce(r.serial, 0) <= 0 THEN
        RAISE EXCEPTION 'شماره سریال سفته را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'serial';
    END IF;
    IF r.id_operationconsts <> 20 THEN
        PERFORM Exr.SP_CheckNoteDueDate(r.date, h.DocumentDate);
    END IF;
    IF v_away AND r.transferdate < h.DocumentDate THEN
        RAISE EXCEPTION 'تاریخ واگذاری باید بزرگتر از تاریخ رسید باشد.' USING ERRCODE = 'TF001', DETAIL = 'transferdate';
    END IF;
    IF coalesce(r.num, 0) = 0 THEN
        RAISE EXCEPTION 'مبلغ را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'num';
    ELSIF r.num < 0 THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'TF001', DETAIL = 'num';
    END IF;
    SELECT string_agg(',' || d.Serial, '' ORDER BY d.DRecNo) INTO v_serials
      FROM Tbl_Exr_DetailDocument d JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.Series = coalesce(btrim(r.series), '') AND d.Serial = r.serial
       AND d.RefRecNo <> h.RecNo AND k.IndexDocument = 237;
    IF v_serials IS NOT NULL THEN
        RAISE EXCEPTION '%', ' سفته با شماره سریال' || v_serials || ' تکراری است ' USING ERRCODE = 'TF001', DETAIL = 'serial';
    END IF;

    h.IndexNow := r.indexnow;
    h.RNCash := r.rncash;
    h.CodeCash := (SELECT c.CodeCash FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = r.rncash);
    h.RNPersona := r.rnpersona;
    h.RNCompany := r.rncompany;
    h.TransferDate := CASE WHEN v_away THEN r.transferdate END;
    l.Id_OperationConsts := r.id_operationconsts;
    l.RNMoein := r.rnmoein;
    l.DRNBank := r.drnbank;
    l.NameArm := r.namearm;
    l.CodeArm := r.codearm;
    l.NumberAccount := r.numberaccount;
    l.Serial := r.serial;
    l.Series := coalesce(btrim(r.series), '');
    l.Date := CASE WHEN r.id_operationconsts = 20 THEN '    /  /  ' ELSE r.date END;
    l.Num := r.num;
    l.DRNValuta := dbo.Fun_Acc_BaseValuta(p_company);
    l.Des := r.des;
    l.Name := r.name;
    l.Tel := r.tel;
    l.Address := r.address;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningReceiptDraft(integer, integer, jsonb, Tbl_Exr_HeadDocument, Tbl_Exr_DetailDocument)
    FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningReceiptDraft IS
    'Checks and fills an opening received note. Called by Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
