-- Why the actual price of a service purchase row may not be changed (p_action the verb of the message:
-- "ويرايش" or "حذف"); null when it may: the row or its actual price is posted; a repair price row follows
-- it; the document withholds contract deductions, which are spread over its actual prices and go first; the
-- row's amount is spread as an order cost over goods documents (dbo.Tbl_Buy_CostCarryOrderBuy), whose spread
-- goes first; a plaque cost document took the row's amount; and while the row has no actual price yet, a
-- survey price (kind 1) that can still change: its document not yet confirmed (below state 2). Once the document is confirmed the survey is fixed and a row
-- with one can be priced (the pricing steps take documents at 2-4 only, so there it never stands in the way).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PriceChangeRefusal(p_company integer, p_drecno integer, p_action text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT d.DIndexState, d.RefRecNo, d.DIndexDocument, h.IndexState INTO r FROM Tbl_Buy_DetailDocument d
      JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_drecno;
    IF NOT FOUND THEN
        RETURN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
    END IF;
    IF r.DIndexState = 5
       OR EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = p_company AND p.RefRecNo = p_drecno
                     AND p.IndexKind = 2 AND coalesce(p.AdvertNo, 0) >= 1) THEN
        RETURN 'امکان ' || p_action || ' به دلیل صدور سند حسابداری وجود ندارد.';
    END IF;
    IF r.IndexState < 2
       AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = p_company AND p.RefRecNo = p_drecno
                      AND p.IndexKind = 1)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = p_company AND p.RefRecNo = p_drecno
                          AND p.IndexKind = 2) THEN
        RETURN 'امکان تغییر مبلغ برآوردی وجود دارد';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p WHERE p.Company = p_company AND p.RefRecNo = p_drecno
                  AND p.IndexKind = 3) THEN
        RETURN 'امکان ' || p_action || ' مبلغ واقعی به دلیل ورود مبلغ اصلاحات وجود ندارد.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_SelectDeductionsTreaty s WHERE s.Company = p_company
                  AND s.RefRecNo = r.RefRecNo AND s.IndexDocument = r.DIndexDocument) THEN
        RETURN 'ابتدا تسهیم کسورات را حذف کنید.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_CostCarryOrderBuy c WHERE c.Company = p_company AND c.AdvertRecNo = p_drecno
                  AND c.AdvertIndex = r.DIndexDocument) THEN
        RETURN 'ابتدا تسهیم هزینه را حذف کنید.';
    END IF;
    IF r.DIndexDocument = 1017 AND dbo.Fun_Ass_CostLineTaken(p_company, 'Buy', p_drecno) THEN
        RETURN 'از سند فوق در عملیات های بعدی استفاده شده است.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PriceChangeRefusal(integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_PriceChangeRefusal IS
    'Why a service purchase row''s actual price may not be changed; null when it may. Called by dbo.SP_Buy_SavePrice, dbo.SP_Buy_DeletePrice and dbo.Fun_Buy_PriceRefusal.';
