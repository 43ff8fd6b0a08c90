-- The rules of a cheque receipt (kind 207), held for every writer inside Exr.SP_SaveDocument, which has put
-- the document's lines in pg_temp.Tmp_Exr_Lines (Ordinal from 1, Series never null). The header: one payer,
-- a person, a company or a bank account (an opening cheque still in its box may have none), and a cash box of which the
-- acting user (0: the installation) is a cashier on the receipt date. Each line: an operation of a received
-- cheque, a bank, a serial, a due date unless a guarantee cheque, a currency, an amount and a rate. A cheque
-- is new: its series and serial stand once in the document and in no other document's received-cheque
-- line, checked under the save's lock on each cheque so that two receipts of one cheque cannot both pass.
CREATE OR REPLACE FUNCTION Exr.SP_CheckChequeReceipt(p_company integer, p_user integer,
                                                     p_head Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_message text;
    v_serials text;
    v_payers integer;
    -- A note receipt (237) holds the same rules with the notes' operations (19 ordinary, 20 guarantee).
    v_note boolean := p_head.IndexDocument = 237;
    v_word text := CASE WHEN p_head.IndexDocument = 237 THEN 'سفته' ELSE 'چک' END;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_Lines');
    v_payers := num_nonnulls(p_head.RNPersona, p_head.RNCompany, p_head.RNAccountBank_Formal);
    IF v_payers > 1
       OR (v_payers = 0 AND NOT (p_head.Established = 1 AND coalesce(p_head.IndexNow, 1) = 1))
       OR (v_payers = 1
           AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                            WHERE f.Company = p_company
                              AND f.RecNo = coalesce(p_head.RNPersona, p_head.RNCompany, p_head.RNAccountBank_Formal)
                              AND f.StateFormal = CASE WHEN p_head.RNPersona IS NOT NULL THEN 2
                                                       WHEN p_head.RNCompany IS NOT NULL THEN 3 ELSE 7 END)) THEN
        RAISE EXCEPTION 'پـرداخـت کـنـنـده نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCash c
                    WHERE c.Company = p_company AND c.RecNo = p_head.RNCash AND c.Active = 1
                      AND (p_user = 0 OR EXISTS (
                           SELECT 1 FROM Tbl_Acc_DefineCashier r
                             JOIN Tbl_Main_DefineUser u ON u.Company = r.Company AND u.RNPersona = r.RNPersona
                            WHERE r.Company = p_company AND r.RefCash = c.RecNo AND u.UserID = p_user
                              AND r.StartDate <= p_head.DocumentDate
                              AND (btrim(coalesce(r.EndDate, ''), ' /') = '' OR r.EndDate >= p_head.DocumentDate)))) THEN
        RAISE EXCEPTION 'صـــــــنـــــدوق نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;

    FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines t ORDER BY t.Ordinal LOOP
        v_message := CASE
            WHEN v_note AND v_line.Id_OperationConsts IS NULL THEN 'نوع عملیات را وارد کنید!'
            WHEN v_line.Id_OperationConsts IS NULL
              OR NOT v_line.Id_OperationConsts = ANY (CASE WHEN v_note THEN ARRAY[19, 20] ELSE ARRAY[9, 10, 11] END)
                 AND NOT (NOT v_note AND p_head.Established = 1 AND v_line.Id_OperationConsts = 12)
                THEN 'نوع عملیات را انتخاب کنید!'
            -- A note may name no bank; one it names is the company's.
            WHEN (v_line.DRNBank IS NULL AND NOT v_note)
              OR (v_line.DRNBank IS NOT NULL
                  AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineBank b
                                   WHERE b.Company = p_company AND b.RecNo = v_line.DRNBank)) THEN 'عنوان بانک را وارد کنید.'
            WHEN coalesce(v_line.Serial, 0) <= 0 THEN 'شماره سریال ' || v_word || ' را وارد کنید.'
            WHEN v_line.Id_OperationConsts NOT IN (11, 20) AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_line.Date), false)
                THEN 'تاریخ را وارد کنید.'
            WHEN v_line.DRNValuta IS NULL
              OR NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta v
                              WHERE v.Company = p_company AND v.RecNo = v_line.DRNValuta) THEN 'نوع ارز را وارد کنید'
            WHEN v_line.Num = 0 THEN CASE WHEN v_note THEN 'مبلغ سفته را وارد کنید.' ELSE 'تعداد را وارد کنید.' END
            WHEN v_line.RateValuta = 0 THEN 'نرخ ارز را مشخص کنید.'
        END;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_line.Ordinal, v_message);
        END IF;
    END LOOP;

    SELECT string_agg(',' || s.Serial, '' ORDER BY s.Serial) INTO v_serials
      FROM (SELECT t.Serial FROM pg_temp.Tmp_Exr_Lines t GROUP BY t.Series, t.Serial HAVING count(*) > 1) s;
    IF v_serials IS NOT NULL THEN
        RAISE EXCEPTION '%', (' ' || (CASE WHEN v_note THEN 'سفته های' ELSE 'چکهای' END) || ' با شماره سریال ' || v_serials || ' تکراری است ')
            USING ERRCODE = 'unique_violation';
    END IF;

    -- A new cheque (or a line given another cheque) stands in no other document of received cheques; the save
    -- holds each cheque's lock (Exr.Fun_RelatedDocuments), so a receipt saved meanwhile is seen here.
    SELECT t.Ordinal INTO v_line
      FROM pg_temp.Tmp_Exr_Lines t
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                        WHERE d.Company = p_company AND d.DRecNo = t.DRecNo AND d.RefRecNo = p_head.RecNo
                          AND d.Series = t.Series AND d.Serial = t.Serial)
       AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                     JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                    WHERE d.Company = p_company AND d.Series = t.Series AND d.Serial = t.Serial
                      AND d.RefRecNo <> p_head.RecNo
                      AND h.IndexDocument - CASE WHEN v_note THEN 30 ELSE 0 END
                          IN (207, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219))
     ORDER BY t.Ordinal LIMIT 1;
    IF FOUND THEN
        PERFORM Main.SP_RaiseLineError(v_line.Ordinal, v_word || ' تکراری وجود دارد.');
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckChequeReceipt(integer, integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckChequeReceipt IS
    'Refuses a cheque receipt whose payer, cash box or lines break its rules, or whose cheque stands in another document; the rules are in the file''s head. Called by Exr.SP_SaveDocument.';
