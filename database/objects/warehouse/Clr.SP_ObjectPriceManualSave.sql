-- The stock-card row of a price row, added or refreshed (p_add) or removed, with its FIFO layer record, its
-- place among the item's card rows, and the states of its document row and header; in the caller's
-- transaction, the document row locked by the caller. A card row written here waits for the pricing run
-- (IsPrice 0). Only a row's first price row carries the row's quantities, as the run's own intake does
-- (Clr.SP_CardexFromPrice), so that the card counts a row's quantity once. A new card row goes after the
-- item's rows of the same date, document date and day (a correction after the price it corrects). Returns "CardexSaved" or
-- "Cardexdeleted".
DROP FUNCTION IF EXISTS Clr.SP_ObjectPriceManualSave(integer, integer, integer, integer, boolean);
CREATE FUNCTION Clr.SP_ObjectPriceManualSave(p_company integer, p_user integer, p_price integer, p_kind integer,
                                             p_add boolean)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_price Tbl_Clr_DetailPrice%ROWTYPE;
    v_row record;
    v_card Tbl_Clr_CardexObject%ROWTYPE;
    v_ranking integer;
    v_state integer;
    v_head integer;
BEGIN
    SELECT * INTO v_price FROM Tbl_Clr_DetailPrice p WHERE p.Company = p_company AND p.RecNo = p_price;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT d.DRecNo, d.RefRecNo, d.DIndexState, d.DIndexDocument, d.DRNCellar, d.RNObject, d.RNService,
           d.PriValue, d.ForValue, coalesce(d.Value, d.PriValue) AS Value, h.DocumentDate, coalesce(h.DayNo, 0) AS DayNo,
           coalesce(o.StylePrice, 0) AS StylePrice
      INTO v_row
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
     WHERE d.Company = p_company AND d.DRecNo = v_price.RefRecNo;
    v_head := v_row.RefRecNo;
    SELECT * INTO v_card FROM Tbl_Clr_CardexObject c WHERE c.Company = p_company AND c.RefPrice = p_price;

    IF p_add THEN
        IF v_card.RecNo IS NULL THEN
            SELECT coalesce(max(c.Ranking), 0) + 1 INTO v_ranking
              FROM Tbl_Clr_CardexObject c
             WHERE c.Company = p_company AND c.RNObject = v_row.RNObject
               AND (c.Date COLLATE "C" < v_price.Date COLLATE "C"
                    OR (c.Date = v_price.Date AND c.DocumentDate COLLATE "C" < v_row.DocumentDate COLLATE "C")
                    OR (c.Date = v_price.Date AND c.DocumentDate = v_row.DocumentDate AND c.DayNo <= v_row.DayNo));
            UPDATE Tbl_Clr_CardexObject c SET Ranking = c.Ranking + 1
             WHERE c.Company = p_company AND c.RNObject = v_row.RNObject AND c.Ranking >= v_ranking;
            INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RefPrice, IndexDocument, IndexKind,
                                              RNCellar, RNObject, RNService, DayNo, Date, DocumentDate, Tot,
                                              TotValuta, RefValuta, IsPrice)
            VALUES (p_company, Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_CardexObject', 1), v_ranking,
                    v_row.DRecNo, p_price, v_row.DIndexDocument, v_price.IndexKind, v_row.DRNCellar, v_row.RNObject,
                    v_row.RNService, v_row.DayNo, v_price.Date, v_row.DocumentDate, coalesce(v_price.Tot, 0),
                    v_price.TotValuta, v_price.RefValuta, 0)
            RETURNING * INTO v_card;
        ELSE
            UPDATE Tbl_Clr_CardexObject c
               SET IndexDocument = v_row.DIndexDocument, IndexKind = v_price.IndexKind, RNCellar = v_row.DRNCellar,
                   RNObject = v_row.RNObject, RNService = v_row.RNService, DayNo = v_row.DayNo, Date = v_price.Date,
                   DocumentDate = v_row.DocumentDate, Tot = coalesce(v_price.Tot, 0), TotValuta = v_price.TotValuta,
                   RefValuta = v_price.RefValuta, IsPrice = 0
             WHERE c.Company = p_company AND c.RecNo = v_card.RecNo
            RETURNING * INTO v_card;
        END IF;
    ELSIF v_card.RecNo IS NOT NULL THEN
        DELETE FROM Tbl_Clr_SubCardex s WHERE s.Company = p_company AND s.RefCardex = v_card.RecNo;
        DELETE FROM Tbl_Clr_CardexObject c WHERE c.Company = p_company AND c.RecNo = v_card.RecNo;
        UPDATE Tbl_Clr_CardexObject c SET Ranking = c.Ranking - 1
         WHERE c.Company = p_company AND c.RNObject = v_row.RNObject AND c.Ranking >= v_card.Ranking;
    END IF;

    -- The row's quantities on its first price row's card row, 0 on the others.
    UPDATE Tbl_Clr_CardexObject c
       SET PriValue = CASE WHEN f.First THEN v_row.PriValue ELSE 0 END,
           ForValue = CASE WHEN f.First THEN v_row.ForValue ELSE 0 END,
           Value = CASE WHEN f.First THEN v_row.Value ELSE 0 END
      FROM (SELECT x.RecNo, row_number() OVER (ORDER BY p.Priority, p.RecNo) = 1 AS First
              FROM Tbl_Clr_CardexObject x
              JOIN Tbl_Clr_DetailPrice p ON p.Company = x.Company AND p.RecNo = x.RefPrice
             WHERE x.Company = p_company AND x.RefDRecNo = v_row.DRecNo AND x.RefPrice IS NOT NULL) f
     WHERE c.Company = p_company AND c.RecNo = f.RecNo;

    IF p_add AND v_row.StylePrice = 2 THEN
        SELECT * INTO v_card FROM Tbl_Clr_CardexObject c WHERE c.Company = p_company AND c.RecNo = v_card.RecNo;
        UPDATE Tbl_Clr_SubCardex s SET PriQty = v_card.PriValue, ForQty = v_card.ForValue, Tot = v_card.Tot,
                                       IsRepair = CASE WHEN v_card.IndexKind = 3 THEN 1 ELSE 0 END
         WHERE s.Company = p_company AND s.RefCardex = v_card.RecNo;
        IF NOT FOUND THEN
            INSERT INTO Tbl_Clr_SubCardex (Company, RecNo, RefCardex, RefGroup, PriQty, ForQty, Tot, IsRepair, Ratio)
            VALUES (p_company, Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Clr_SubCardex', 1), v_card.RecNo,
                    v_row.DRecNo, v_card.PriValue, v_card.ForValue, v_card.Tot,
                    CASE WHEN v_card.IndexKind = 3 THEN 1 ELSE 0 END, 1);
        END IF;
    END IF;

    v_state := CASE WHEN p_add THEN CASE WHEN v_row.DIndexState <= 3 THEN 3 ELSE 4 END
                    WHEN v_row.DIndexState > 3 THEN 5
                    WHEN EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                                  WHERE c.Company = p_company AND c.RefDRecNo = v_row.DRecNo) THEN 3
                    ELSE 2 END;
    -- A price removed takes the row and its header back from priced: pricing's own move.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    UPDATE Tbl_Clr_DetailDocument d SET DIndexState = v_state WHERE d.Company = p_company AND d.DRecNo = v_row.DRecNo;
    UPDATE Tbl_Clr_TempExportation t SET DIndexState = v_state
     WHERE t.Company = p_company AND t.UserID = p_user AND t.DRecNo = v_row.DRecNo;
    UPDATE Tbl_Clr_HeadDocument h
       SET IndexState = s.State,
           PricerID = CASE s.State WHEN 2 THEN 0 WHEN 3 THEN p_user ELSE h.PricerID END
      FROM (SELECT CASE WHEN bool_or(d.DIndexState <= 2) THEN 2 WHEN bool_and(d.DIndexState = 3) THEN 3
                        WHEN bool_and(d.DIndexState = 5) THEN 5 ELSE 4 END AS State
              FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = v_head) s
     WHERE h.Company = p_company AND h.RecNo = v_head;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    RETURN CASE WHEN p_add THEN 'CardexSaved' ELSE 'Cardexdeleted' END;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPriceManualSave(integer, integer, integer, integer, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_ObjectPriceManualSave IS
    'The stock-card row, layer record, ranking and states of a saved or removed price row. Called by Clr.SP_SavePrice and Clr.SP_DeletePrice.';
