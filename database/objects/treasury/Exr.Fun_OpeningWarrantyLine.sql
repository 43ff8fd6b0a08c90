-- The letter of an opening guarantee document's row (Exr.SP_SaveOpening), in the order the user is told:
-- its number new among the company's letters of the document's kind, a valid agreement date not before the
-- receipt and a valid expiry not before it, its amount above zero and its rate (1 in the base currency
-- p_valuta is not). Fills the line's letter. Refusals are tied to their field (SQLSTATE TF001).
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningWarrantyLine(p_company integer, h Tbl_Exr_HeadDocument, p_row jsonb,
                                                       p_valuta integer, INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(aggreementnumber varchar, agreementdate varchar,
        expirationdate varchar, num numeric, ratevaluta numeric, des varchar);
    l.AggreementNumber := nullif(btrim(coalesce(r.aggreementnumber, '')), '');
    IF l.AggreementNumber IS NULL THEN
        RAISE EXCEPTION 'شماره ضمانت نامه نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'aggreementnumber';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadDocument o
                 JOIN Tbl_Exr_DetailDocument od ON od.Company = o.Company AND od.RefRecNo = o.RecNo
                WHERE o.Company = p_company AND o.IndexDocument = h.IndexDocument AND o.RecNo <> h.RecNo
                  AND (o.Accounting = 1 OR o.Established = 1) AND od.AggreementNumber = l.AggreementNumber) THEN
        RAISE EXCEPTION 'شماره ضمانت نامه تکراری می باشد.' USING ERRCODE = 'TF001', DETAIL = 'aggreementnumber';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.agreementdate), false) THEN
        RAISE EXCEPTION 'تاریخ قرارداد را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'agreementdate';
    END IF;
    -- A received letter's agreement is weighed against its receipt before its expiry is read, a given one's
    -- after; each side words its refusals as its window always has.
    IF h.IndexDocument = 225 AND r.agreementdate < h.DocumentDate THEN
        RAISE EXCEPTION 'تاریخ قرارداد نمی تواند کوچکتر از تاریخ رسید باشد.' USING ERRCODE = 'TF001',
            DETAIL = 'agreementdate';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(r.expirationdate), false) THEN
        RAISE EXCEPTION 'تاریخ انقضاء قرارداد را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'expirationdate';
    END IF;
    IF r.agreementdate < h.DocumentDate THEN
        RAISE EXCEPTION 'تاریخ قرارداد نمی تواند کوچکتر از تاریخ سند باشد.' USING ERRCODE = 'TF001',
            DETAIL = 'agreementdate';
    END IF;
    IF r.expirationdate < r.agreementdate THEN
        RAISE EXCEPTION '%', CASE WHEN h.IndexDocument = 225
                                  THEN 'تاریخ انتضاء قرارداد نمی تواند کوچکتر از تاریخ قرارداد باشد.'
                                  ELSE 'تاریخ انقضاء قرارداد نمی تواند کوچکتر از تاریخ قرارداد باشد.' END
            USING ERRCODE = 'TF001', DETAIL = 'expirationdate';
    END IF;
    l.RateValuta := CASE WHEN p_valuta = v_base THEN 1 ELSE r.ratevaluta END;
    l.Num := CASE WHEN p_valuta = v_base THEN round(r.num) ELSE r.num END;
    IF coalesce(l.Num, 0) = 0 THEN
        RAISE EXCEPTION 'تعداد را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'num';
    ELSIF l.Num < 0 THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'TF001', DETAIL = 'num';
    END IF;
    IF coalesce(l.RateValuta, 0) <= 0 THEN
        RAISE EXCEPTION 'نرخ ارز را مشخص کنید.' USING ERRCODE = 'TF001', DETAIL = 'ratevaluta';
    END IF;
    l.AgreementDate := r.agreementdate;
    l.ExpirationDate := r.expirationdate;
    l.DRNValuta := p_valuta;
    l.Des := r.des;
    l.Series := '';
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningWarrantyLine(integer, Tbl_Exr_HeadDocument, jsonb, integer,
                                                   Tbl_Exr_DetailDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningWarrantyLine IS
    'Checks and fills the letter of an opening guarantee document. Called by Exr.Fun_OpeningPaidWarranty and Exr.Fun_OpeningReceiptWarranty.';
