-- The customer receipt rows of sales (AdvertIndex 3999) a treasury document's lines take as their base,
-- inside its save, each under its kept settled amount's lock in the rows' order: only a bank deposit (200,
-- a bank row), a cash or imprest receipt (201, 216, a cash row), a cheque receipt (207, a cheque row, the
-- same cheque for its whole amount) and a note receipt (237, a note row, likewise) take them; the row is the company's and not on a bank account hidden
-- from the user, of a receipt of the document's party (a deposit's line's own) dated no later than the
-- document, in the line's currency, the base of no other document, and what the lines take stays within
-- what is left of it. The export of sales ('Exr.SaleExport') asked the sales side's own checks.
CREATE OR REPLACE FUNCTION Exr.SP_CheckSaleReceiptBases(p_company integer, h Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hidden integer[] := dbo.Fun_Acc_HiddenAccountsBank();
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    l record;
    r record;
    v_settled numeric;
    v_taken numeric;
    v_message text;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Exr.SaleExport') THEN
        RETURN;
    END IF;
    FOR l IN
        SELECT t.Ordinal, t.AdvertRecNo, t.Num, t.Serial, t.Series, t.DRNValuta,
               coalesce(CASE WHEN h.IndexDocument = 200 THEN t.DRNPersona ELSE h.RNPersona END,
                        CASE WHEN h.IndexDocument = 200 THEN t.DRNCompany ELSE h.RNCompany END) AS Party
          FROM pg_temp.Tmp_Exr_Lines t
         WHERE t.AdvertIndex = 3999 ORDER BY t.AdvertRecNo, t.Ordinal
    LOOP
        INSERT INTO Tbl_Exr_SaleReceiptSettled (Company, RefRecieve) VALUES (p_company, coalesce(l.AdvertRecNo, 0))
        ON CONFLICT (Company, RefRecieve) DO NOTHING;
        SELECT s.Settled INTO v_settled FROM Tbl_Exr_SaleReceiptSettled s
         WHERE s.Company = p_company AND s.RefRecieve = coalesce(l.AdvertRecNo, 0) FOR UPDATE;
        SELECT i.Num, i.IndexKind, i.Serial, i.Series, i.RNAccountBank, hr.DocumentDate, c.RefFormal,
               coalesce((SELECT v.RecNo FROM Tbl_Acc_DefineValuta v
                          WHERE v.Company = i.Company AND v.CodeValuta = i.RefValuta ORDER BY v.RecNo LIMIT 1),
                        v_base) AS Valuta
          INTO r
          FROM Sal.Tbl_RecieveInfo i
          JOIN Sal.Tbl_HeadRecieveInfo hr ON hr.Company = i.Company AND hr.RecNo = i.RefRecNo
          LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = hr.Company AND c.RecNo = hr.RefCustomer
         WHERE i.Company = p_company AND i.RecNo = l.AdvertRecNo;
        -- What the document's stored lines took is given back by the save before its lines go in again.
        v_taken := v_settled - coalesce((SELECT sum(d.Num) FROM Tbl_Exr_DetailDocument d
                                          WHERE d.Company = p_company AND d.RefRecNo = h.RecNo
                                            AND d.AdvertIndex = 3999 AND d.AdvertRecNo = l.AdvertRecNo), 0)
                   + (SELECT sum(t.Num) FROM pg_temp.Tmp_Exr_Lines t
                       WHERE t.AdvertIndex = 3999 AND t.AdvertRecNo = l.AdvertRecNo AND t.Ordinal <= l.Ordinal);
        v_message := CASE
            WHEN r.Num IS NULL OR r.RNAccountBank = ANY (v_hidden)
              OR r.IndexKind IS DISTINCT FROM (CASE h.IndexDocument WHEN 207 THEN 1 WHEN 200 THEN 2
                                                                    WHEN 201 THEN 3 WHEN 216 THEN 3
                                                                    WHEN 237 THEN 4 END)
                THEN 'وصولی مبنا معتبر نیست'
            WHEN r.RefFormal IS DISTINCT FROM l.Party THEN 'وصولی مبنا از آن پرداخت کننده نیست'
            WHEN r.DocumentDate > h.DocumentDate THEN 'تاریخ وصولی مبنا بعد از تاریخ سند است'
            WHEN r.Valuta IS DISTINCT FROM coalesce(l.DRNValuta, v_base) THEN 'ارز ردیف با ارز وصولی مبنا یکی نیست'
            WHEN EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                          WHERE d.Company = p_company AND d.AdvertIndex = 3999 AND d.AdvertRecNo = l.AdvertRecNo
                            AND d.RefRecNo <> h.RecNo)
              OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                          WHERE t.AdvertIndex = 3999 AND t.AdvertRecNo = l.AdvertRecNo AND t.Ordinal < l.Ordinal)
                THEN 'این وصولی مبنای سند دیگری است'
            WHEN coalesce(l.Num, 0) <= 0 OR v_taken > r.Num THEN 'مبلغ بیش از مانده وصولی مبنا است'
            WHEN h.IndexDocument = 207 AND (l.Num <> r.Num OR l.Serial::text IS DISTINCT FROM r.Serial
                                            OR coalesce(l.Series, '') <> coalesce(r.Series, ''))
                THEN 'چک ردیف همان چک وصولی مبنا نیست'
            WHEN h.IndexDocument = 237 AND (l.Num <> r.Num OR l.Serial::text IS DISTINCT FROM r.Serial
                                            OR coalesce(l.Series, '') <> coalesce(r.Series, ''))
                THEN 'سفته ردیف همان سفته وصولی مبنا نیست'
        END;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(l.Ordinal, v_message);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckSaleReceiptBases(integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckSaleReceiptBases IS
    'Holds the sales receipt rows a treasury document''s lines take as bases, under their settled amounts'' locks. Called by Exr.SP_SaveDocument.';
