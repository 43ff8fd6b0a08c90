-- The factors of a sale document being saved, as the server valued them (Sal.SP_BelongTODetailDocument and
-- Sal.Fun_SaleFactorGifts over its rows, into pg_temp.Tmp_Sal_Factors and pg_temp.Tmp_Sal_Gifts, each naming
-- its sold row by the row's Line among pg_temp.Tmp_Sal_Lines): the document's amount and quantity factor rows
-- (a stored one's; p_new: a new document, which has none) are replaced by them, each gift as a gift row of
-- the document (after its last row, with the header's status and values), its quantity factor row and its
-- deduction. The old quantity factor rows take their gift rows
-- with them (Sal.Trg_DetailQtyBelong_Gift). A locked factor row stays as it is stored (the evaluation gave it
-- back unchanged). Keys come from the key counter. Runs inside Sal.SP_SaveDocument,
-- after the rows are written; the working tables are Sal.SP_LoadDocumentLines'.
DROP FUNCTION IF EXISTS Sal.SP_SaveDocumentFactors(integer, Sal.Tbl_HeadDocument);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDocumentFactors(p_company integer, p_header Sal.Tbl_HeadDocument, p_new boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
    v_key integer;
    v_gifts integer;
    v_gift_key integer;
    v_qty_key integer;
    v_last_row integer;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_factors');
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_gifts');
    -- A new document has no factor rows to replace: its save fires no delete (nor the deletes' statement
    -- triggers), and asks nothing: a plan kept from the session's first save read a new company's factor
    -- rows whole for the first of a document that has none, once a save. Asked apart from p_new: a
    -- question the value folds away is planned again at every call.
    IF NOT p_new THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = p_company AND b.RefRecNo = p_header.RecNo) THEN
            DELETE FROM Sal.Tbl_DetailBelong b
             WHERE b.Company = p_company AND b.RefRecNo = p_header.RecNo AND b.IsLock = 0;
        END IF;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailQtyBelong b
                    WHERE b.Company = p_company AND b.RefRecNo = p_header.RecNo) THEN
            DELETE FROM Sal.Tbl_DetailQtyBelong b WHERE b.Company = p_company AND b.RefRecNo = p_header.RecNo;
        END IF;
    END IF;
    SELECT count(*) INTO v_gifts FROM pg_temp.tmp_sal_gifts;
    SELECT count(*) + v_gifts INTO v_count FROM pg_temp.tmp_sal_factors;
    IF v_count = 0 THEN
        RETURN;
    END IF;
    v_key := Main.Fun_TakeKeysByBlock(p_company, 'Sal', 'Tbl_DetailBelong', v_count);
    INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, SumAmount, Amount,
                                      AmountBelong, CurAmountBelong, IsChange, IsLock)
    SELECT p_company, v_key + row_number() OVER (ORDER BY f.N) - 1, p_header.RecNo, l.DRecNo, f.RefBelong,
           f.IndexType, f.SumAmount, f.Amount, f.AmountBelong, f.CurAmountBelong, f.IsChange, 0
      FROM pg_temp.tmp_sal_factors f JOIN pg_temp.tmp_sal_lines l ON l.Line = f.Line
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong k
                        WHERE k.Company = p_company AND k.RefRecNo = p_header.RecNo AND k.RefDRecNo = l.DRecNo
                          AND k.RefBelong = f.RefBelong AND k.IsLock = 1);
    IF v_gifts = 0 THEN
        RETURN;
    END IF;
    SELECT coalesce(max(l.Row), 0) INTO v_last_row FROM pg_temp.tmp_sal_lines l;
    v_gift_key := Main.Fun_TakeKeysByBlock(p_company, 'Sal', 'Tbl_DetailDocument', v_gifts);
    v_qty_key := Main.Fun_TakeKeysByBlock(p_company, 'Sal', 'Tbl_DetailQtyBelong', v_gifts);
    INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNCellar, RNObject, RNScruple,
                                        Qty, PriQty, ForQty, Rate, DRefSaleMethod, DRefDeliverySite, DIndexRcptMethod,
                                        DRefSaleCenter, DRefProject, Des, DIndexStatus, IsGift, IsGiftForDRecNo)
    SELECT p_company, v_gift_key + g.N - 1, p_header.RecNo, v_last_row + g.N, g.KindOfService,
           coalesce(g.RNCellar, p_header.RefCellar), g.RNObject, g.RNScruple, g.Qty, g.PriQty, g.ForQty, g.Rate,
           p_header.RefSaleMethod, p_header.RefDeliverySite, nullif(p_header.IndexRcptMethod, 0),
           p_header.RefSaleCenter, p_header.RefProject, g.Des, p_header.IndexStatus, 1, l.DRecNo
      FROM pg_temp.tmp_sal_gifts g JOIN pg_temp.tmp_sal_lines l ON l.Line = g.Line;
    INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBaseDRecNo, RefBelong, RefCellar,
                                         RefObject, RefScruple, Qty, PriQty, ForQty, IsChange, RateGift)
    SELECT p_company, v_qty_key + g.N - 1, p_header.RecNo, l.DRecNo, v_gift_key + g.N - 1, g.RefBelong,
           coalesce(g.RNCellar, p_header.RefCellar), g.RNObject, g.RNScruple, g.Qty, g.PriQty, g.ForQty, g.IsChange,
           g.Rate
      FROM pg_temp.tmp_sal_gifts g JOIN pg_temp.tmp_sal_lines l ON l.Line = g.Line;
    INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, SumAmount, Amount,
                                      AmountBelong, CurAmountBelong, IsChange, IsLock)
    SELECT p_company, v_key + v_count - v_gifts + g.N - 1, p_header.RecNo, v_gift_key + g.N - 1, g.RefBelong, 2,
           g.Amount, g.Rate, g.AmountBelong, g.CurAmountBelong, g.IsChange, 0
      FROM pg_temp.tmp_sal_gifts g;
END $$;
DROP FUNCTION IF EXISTS Sal.SP_SaveDocumentFactors(integer, integer, jsonb, jsonb);
REVOKE ALL ON FUNCTION Sal.SP_SaveDocumentFactors(integer, Sal.Tbl_HeadDocument, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_SaveDocumentFactors IS
    'Stores the factors and gift rows the server valued for a sale document being saved. Called by Sal.SP_SaveDocument.';
