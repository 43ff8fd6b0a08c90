-- Purchase invoices (1167-1169) confirmed before their confirmation wrote the stock card: a row it priced
-- by its typed price (state 3, of an invoice not yet posted) without any stock-card row gets one for each of
-- its price rows now, as the confirmation writes them (Clr.SP_ObjectPriceManualSave), so that its voucher
-- has lines. Run again it finds none.
DO $$
DECLARE
    v_price record;
BEGIN
    FOR v_price IN
        SELECT d.Company, p.RecNo, p.IndexKind
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
         WHERE h.IndexDocument BETWEEN 1167 AND 1169 AND h.IndexState IN (2, 3) AND coalesce(h.AutoPrice, 0) = 0
           AND d.DIndexState = 3
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo)
         ORDER BY d.Company, h.DocumentDate, h.DayNo, h.RecNo, d.Row, d.DRecNo, p.Priority, p.RecNo
    LOOP
        PERFORM Clr.SP_ObjectPriceManualSave(v_price.Company, 0, v_price.RecNo, v_price.IndexKind, true);
    END LOOP;
END $$;
