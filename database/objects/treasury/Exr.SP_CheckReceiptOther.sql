-- The rules of an other receipt (250), held for every writer inside Exr.SP_SaveDocument, which has put the
-- document's lines in pg_temp.Tmp_Exr_Lines (Ordinal from 1). The header: one payer, a person or a company;
-- a commitment not below zero, with a valid date when there is one, that the lines do not exceed. Each line:
-- a cash payment (operation 1) or a post-dated commercial cheque (6), to one receiver, a person or a company
-- of the company's detail accounts (a typed code alone names no one); a valid payment date; an amount, a
-- currency and a rate; a cheque status (1 to 3) only on a cheque.
CREATE OR REPLACE FUNCTION Exr.SP_CheckReceiptOther(p_company integer, p_head Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_message text;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_Lines');
    IF num_nonnulls(p_head.RNPersona, p_head.RNCompany) <> 1
       OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                       WHERE f.Company = p_company AND f.RecNo = coalesce(p_head.RNPersona, p_head.RNCompany)
                         AND f.StateFormal = CASE WHEN p_head.RNPersona IS NOT NULL THEN 2 ELSE 3 END) THEN
        RAISE EXCEPTION 'پـرداخـت کـنـنـده نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_head.Guarantee, 0) < 0
       OR (coalesce(p_head.Guarantee, 0) > 0 AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_head.TransferDate), false)) THEN
        RAISE EXCEPTION 'تاریخ تعهد نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines) THEN
        RAISE EXCEPTION 'سند ردیفی ندارد' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines t ORDER BY t.Ordinal LOOP
        v_message := CASE
            WHEN coalesce(v_line.Id_OperationConsts, 0) NOT IN (1, 6) THEN 'نوع عملیات را انتخاب کنید!'
            WHEN num_nonnulls(v_line.DRNPersona, v_line.DRNCompany) <> 1
              OR NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                              WHERE f.Company = p_company AND f.RecNo = coalesce(v_line.DRNPersona, v_line.DRNCompany)
                                AND f.StateFormal = CASE WHEN v_line.DRNPersona IS NOT NULL THEN 2 ELSE 3 END)
                THEN 'دریافت کننده را وارد کنید.'
            WHEN NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_line.Date), false) THEN 'تاریخ را وارد کنید.'
            WHEN v_line.DRNValuta IS NULL THEN 'نوع ارز را وارد کنید'
            WHEN v_line.Num <= 0 OR v_line.Rial <= 0 THEN 'مبلغ/تعداد ارز صحیح نمی باشد'
            WHEN v_line.RateValuta <= 0 THEN 'نرخ ارز را مشخص کنید.'
            WHEN coalesce(v_line.DIndexKind, 0) NOT IN (0, 1, 2, 3)
              OR (coalesce(v_line.DIndexKind, 0) <> 0 AND v_line.Id_OperationConsts <> 6) THEN 'وضعیت چک نامعتبر است'
        END;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_line.Ordinal, v_message);
        END IF;
    END LOOP;
    IF coalesce(p_head.Guarantee, 0) > 0 AND (SELECT sum(t.Rial) FROM pg_temp.Tmp_Exr_Lines t) > p_head.Guarantee THEN
        RAISE EXCEPTION 'مبلغ پرداختی به دیگران نمیتواند از مبلغ تعهد بیشتر باشد!!' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckReceiptOther(integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckReceiptOther IS
    'Refuses an other receipt whose payer, commitment or lines break its rules; the rules are in the file''s head. Called by Exr.SP_SaveDocument.';
