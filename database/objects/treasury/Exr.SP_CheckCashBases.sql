-- The bases a cash document's rows name, inside its save: a payment's rows name only payment request lines
-- (3990, held by Exr.SP_SavePurposes); a receipt's a bank withdrawal (200) or an issued cheque (203) of the
-- company that brought money into the receipt's box no later than its date, booked in its articles to the
-- receipt's party, the person standing for the cash, each locked and taken by this row alone; a customer
-- receipt row of sales (3999) as Exr.SP_CheckSaleReceiptBases holds it; a sale invoice settled at issue
-- (3998) only from the treasury's export of sales ('Exr.SaleExport'), which asked the sales side's own
-- checks. A refusal leaves nothing written.
CREATE OR REPLACE FUNCTION Exr.SP_CheckCashBases(p_company integer, h Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT t.Ordinal, t.AdvertIndex, t.AdvertRecNo FROM pg_temp.Tmp_Exr_Lines t
         WHERE coalesce(t.AdvertIndex, 0) <> 0 ORDER BY t.AdvertRecNo
    LOOP
        IF h.IndexDocument = 202 AND r.AdvertIndex = 3990 THEN
            CONTINUE;
        END IF;
        IF h.IndexDocument IN (201, 216) AND r.AdvertIndex = 3999 THEN
            CONTINUE;
        END IF;
        IF h.IndexDocument = 201 AND r.AdvertIndex = 3998 AND Main.Fun_RuleSwitchedOff('Exr.SaleExport') THEN
            CONTINUE;
        END IF;
        IF h.IndexDocument NOT IN (201, 216) OR r.AdvertIndex NOT IN (200, 203)
           OR NOT EXISTS (
                SELECT 1 FROM Tbl_Exr_HeadDocument b
                 WHERE b.Company = p_company AND b.RecNo = r.AdvertRecNo AND b.IndexDocument = r.AdvertIndex
                   AND coalesce(b.RNCash, 0) = coalesce(h.RNCash, 0) AND b.DocumentDate <= h.DocumentDate
                   AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailAccounting a
                                 JOIN Tbl_Acc_DefinePersona p ON p.Company = a.Company AND p.RecNo = a.RNPersona
                                WHERE a.Company = b.Company AND a.RefRecNo = b.RecNo AND p.AsCash = 1
                                  AND a.RNPersona = h.RNPersona)
                   FOR UPDATE OF b) THEN
            RAISE EXCEPTION 'سند مبنای انتخابی معتبر نیست' USING ERRCODE = 'check_violation',
                DETAIL = format('line %s', r.Ordinal);
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                    WHERE d.Company = p_company AND d.AdvertIndex = r.AdvertIndex AND d.AdvertRecNo = r.AdvertRecNo
                      AND d.RefRecNo <> h.RecNo) THEN
            RAISE EXCEPTION 'این سند مبنا قبلا استفاده شده است' USING ERRCODE = 'unique_violation',
                DETAIL = format('line %s', r.Ordinal);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckCashBases(integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckCashBases IS
    'Holds the bases a cash document''s rows name, each settled once, under its lock. Called by Exr.SP_SaveDocument.';
