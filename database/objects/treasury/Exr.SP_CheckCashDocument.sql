-- The rules of a cash receipt (201) or payment (202), held for every writer inside Exr.SP_SaveDocument, which
-- has checked the box's cashier and put the document's lines in pg_temp.Tmp_Exr_Lines (Ordinal from 1).
-- The header: an active box; at most one party, and none on a currency revaluation (IndexKind1 4). Each
-- line: on an ordinary document at most one party, a person or a company, its own or the header's (without
-- one its counter article stays incomplete, so the document cannot be posted until the article editor
-- completes it), and none on a revaluation; a currency the box holds (one it was not given is named with
-- the window that gives it); a count on an ordinary document and
-- a rate. A revaluation's lines carry only rials: their count is 0, their rate the rial amount
-- and their mark (DIndexKind1) 4, set here so that no writer stores another shape.
CREATE OR REPLACE FUNCTION Exr.SP_CheckCashDocument(p_company integer, p_head Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_message text;
    v_box integer;
    v_revaluation boolean := p_head.IndexKind1 = 4;
    v_party text;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_Lines');
    SELECT c.RecNo INTO v_box FROM Tbl_Acc_DefineCash c
     WHERE c.Company = p_company AND c.CodeCash = p_head.CodeCash AND c.Active = 1;
    IF v_box IS NULL THEN
        RAISE EXCEPTION 'نام صندوق نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_party := CASE WHEN p_head.IndexDocument IN (201, 216) THEN 'پـرداخـت کــننده' ELSE 'دريـافــت کــننده' END
               || ' نامعتبر مي باشد.';
    IF p_head.IndexKind1 NOT IN (0, 4) OR num_nonnulls(p_head.RNPersona, p_head.RNCompany) > 1
       OR (v_revaluation AND num_nonnulls(p_head.RNPersona, p_head.RNCompany) > 0) THEN
        RAISE EXCEPTION '%', v_party USING ERRCODE = 'check_violation';
    END IF;

    -- A line without a currency is in the base currency, as the save has counted it.
    UPDATE pg_temp.Tmp_Exr_Lines t
       SET DRNValuta = coalesce(t.DRNValuta, p_head.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)),
           RateValuta = CASE WHEN v_revaluation THEN t.Rial ELSE t.RateValuta END,
           Num = CASE WHEN v_revaluation THEN 0 ELSE t.Num END,
           DIndexKind1 = CASE WHEN v_revaluation THEN 4 ELSE 0 END;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines) THEN
        RAISE EXCEPTION 'سند ردیفی ندارد' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_line IN SELECT * FROM pg_temp.Tmp_Exr_Lines t ORDER BY t.Ordinal LOOP
        v_message := CASE
            WHEN v_line.DRNValuta IS NULL THEN 'نوع ارز را مشخص کنید.'
            -- A currency the box was not given: named, with where a box is given its currencies.
            WHEN NOT EXISTS (SELECT 1 FROM Tbl_Acc_StockCash s
                              WHERE s.Company = p_company AND s.RefCash = v_box AND s.RefValuta = v_line.DRNValuta)
                THEN format('صندوق «%s» ارز «%s» را ندارد؛ ارز را در «تعریف صندوق» با «موجودي اوليه» به صندوق '
                            'بدهید.',
                            (SELECT c.NameCash FROM Tbl_Acc_DefineCash c WHERE c.Company = p_company AND c.RecNo = v_box),
                            coalesce((SELECT v.NameValuta FROM Tbl_Acc_DefineValuta v
                                       WHERE v.Company = p_company AND v.RecNo = v_line.DRNValuta), '?'))
            -- The line's party is its own or the header's: one person or one company.
            WHEN CASE WHEN v_revaluation THEN num_nonnulls(v_line.DRNPersona, v_line.DRNCompany) > 0
                      ELSE num_nonnulls(coalesce(v_line.DRNPersona, p_head.RNPersona),
                                        coalesce(v_line.DRNCompany, p_head.RNCompany)) > 1
                           OR num_nonnulls(v_line.DRNPersona, p_head.RNPersona, v_line.DRNCompany,
                                           p_head.RNCompany) > 0 AND NOT EXISTS (
                               SELECT 1 FROM View_Acc_ListFormal f
                                WHERE f.Company = p_company
                                  AND f.RecNo = coalesce(v_line.DRNPersona, p_head.RNPersona,
                                                         v_line.DRNCompany, p_head.RNCompany)
                                  AND f.StateFormal = CASE WHEN coalesce(v_line.DRNPersona, p_head.RNPersona) IS NOT NULL
                                                           THEN 2 ELSE 3 END) END THEN v_party
            WHEN NOT v_revaluation AND v_line.Num <= 0 THEN 'تعداد را وارد کنید.'
            WHEN v_line.RateValuta <= 0 OR v_line.Rial <= 0 THEN 'نرخ ارز را مشخص کنید.'
        END;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_line.Ordinal, v_message);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckCashDocument(integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckCashDocument IS
    'Refuses a cash receipt or payment whose box, party or lines break its rules and gives a revaluation''s lines their shape; the rules are in the file''s head. Called by Exr.SP_SaveDocument.';
