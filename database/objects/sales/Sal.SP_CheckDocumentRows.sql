-- The row checks of a sale document over pg_temp.Tmp_Sal_Lines (Sal.SP_LoadDocumentLines), for the save and
-- for the grid that runs them on leaving a row: the first row that fails, in line order, refuses (or asks)
-- with the row's message and column (Sal.SP_RaiseDocumentError). A gift row passes every price test. Rows
-- that pass take the header's sale method, delivery site, receipt method, sale centre, project and groups
-- where they have none, a currency row its rial price from the currency price and rate, and a goods row the
-- header's warehouse. With p_repeats the checks across rows follow: a consignment warehouse, an item and
-- serial repeated where the system keeps item attributes in documents, an item repeated (a question).
CREATE OR REPLACE FUNCTION Sal.SP_CheckDocumentRows(p_company integer, p_user integer, p_form Sal.Tbl_DefineForm,
                                                    p_header Sal.Tbl_HeadDocument, p_accept text[],
                                                    p_repeats boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_l record;
    v_known boolean;
    v_base_currency integer;
    v_bad record;
BEGIN
    SELECT v.RecNo INTO v_base_currency FROM Tbl_Acc_DefineValuta v
     WHERE v.Company = p_company AND v.CodeValuta = 1 ORDER BY v.RecNo LIMIT 1;
    FOR v_l IN SELECT * FROM pg_temp.tmp_sal_lines ORDER BY Line LOOP
        v_known := CASE v_l.KindOfService
                       WHEN 1 THEN EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                                            WHERE o.Company = p_company AND o.RecNo = v_l.RNObject)
                       WHEN 2 THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                                            WHERE s.Company = p_company AND s.RecNo = v_l.RNObject)
                       -- Fixed assets have no register yet: a row names one by its key.
                       WHEN 3 THEN v_l.RNObject IS NOT NULL
                       ELSE false END;
        IF NOT coalesce(v_known, false) THEN
            PERFORM Sal.SP_RaiseDocumentError('کد کالا را وارد کنيد', v_l.Line, 'CodeObject');
        END IF;
        IF v_l.RNScruple IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple s
                                               WHERE s.Company = p_company AND s.RecNo = v_l.RNScruple) THEN
            PERFORM Sal.SP_RaiseDocumentError('واحد سنجش را وارد کنيد', v_l.Line, 'NameScruple');
        END IF;
        IF coalesce(v_l.Qty, 0) <= 0 THEN
            PERFORM Sal.SP_RaiseDocumentError('مقدار کالا را وارد کنيد', v_l.Line, 'Qty');
        END IF;
        IF v_l.IsGift = 0 THEN
            IF v_l.RNValuta IS NULL OR v_l.RNValuta IS NOT DISTINCT FROM v_base_currency THEN
                IF coalesce(v_l.Rate, 0) < 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('في ريالي را وارد کنيد.', v_l.Line, 'Rate');
                ELSIF coalesce(v_l.Rate, 0) = 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('مبلغ وارد نشده است آيا مايل به ادامه هستيد؟', v_l.Line, 'Rate',
                                                      'ZeroPrice', p_accept);
                END IF;
            ELSE
                IF coalesce(v_l.CurRate, 0) < 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('في ارزی را وارد کنيد.', v_l.Line, 'CurRate');
                ELSIF coalesce(v_l.CurRate, 0) = 0 AND coalesce(v_l.Rate, 0) <> 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('في ارزي را وارد کنيد.', v_l.Line, 'CurRate');
                ELSIF coalesce(v_l.CurRate, 0) = 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('مبلغ ارزی وارد نشده است آيا مايل به ادامه هستيد؟', v_l.Line,
                                                      'CurRate', 'ZeroCurPrice', p_accept);
                END IF;
                IF coalesce(v_l.CurRate, 0) <> 0 AND coalesce(v_l.CurEqualRate, 0) <= 0 THEN
                    PERFORM Sal.SP_RaiseDocumentError('نرخ برابری ارز را وارد کنيد.', v_l.Line, 'CurEqualRate');
                END IF;
            END IF;
        END IF;
        IF v_l.Qty IS DISTINCT FROM v_l.PriQty AND v_l.Qty IS DISTINCT FROM v_l.ForQty THEN
            PERFORM Sal.SP_RaiseDocumentError('مقدار رديف را دوباره وارد کنيد.', v_l.Line, 'Qty');
        END IF;
    END LOOP;

    -- What a row that passed takes from the header.
    UPDATE pg_temp.tmp_sal_lines l SET
        Rate = CASE WHEN l.RNValuta IS NOT NULL AND l.RNValuta IS DISTINCT FROM v_base_currency
                         AND coalesce(l.CurRate, 0) <> 0 AND coalesce(l.CurEqualRate, 0) > 0
                    THEN round(l.CurRate * l.CurEqualRate, 4) ELSE l.Rate END,
        RNCellar = CASE WHEN l.KindOfService = 1 THEN coalesce(l.RNCellar, p_header.RefCellar) ELSE l.RNCellar END,
        DRefSaleMethod = coalesce(l.DRefSaleMethod, nullif(p_header.RefSaleMethod, 0)),
        DRefDeliverySite = coalesce(l.DRefDeliverySite, nullif(p_header.RefDeliverySite, 0)),
        DIndexRcptMethod = coalesce(l.DIndexRcptMethod, nullif(p_header.IndexRcptMethod, 0)),
        DRefSaleCenter = coalesce(l.DRefSaleCenter, nullif(p_header.RefSaleCenter, 0)),
        DRNGroupCostFormal = CASE WHEN l.DRefSaleCenter IS NULL THEN coalesce(l.DRNGroupCostFormal, p_header.RNGroupCostFormal)
                                  ELSE l.DRNGroupCostFormal END,
        DRefProject = coalesce(l.DRefProject, nullif(p_header.RefProject, 0)),
        DRNGroupProjectFormal = coalesce(l.DRNGroupProjectFormal, p_header.RNGroupProjectFormal);

    IF NOT p_repeats THEN
        RETURN;
    END IF;
    -- A goods row's warehouse: one of the company the user may issue from, never a consignment one.
    SELECT l.Line, c.RecNo AS Cellar, c.IsAmani INTO v_bad
      FROM pg_temp.tmp_sal_lines l
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = p_company AND c.RecNo = l.RNCellar
     WHERE l.KindOfService = 1 AND l.RNCellar IS NOT NULL
       AND (c.RecNo IS NULL OR coalesce(c.IsAmani, 0) = 1
            OR (p_user <> 0 AND NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') u
                                             WHERE u.RecNo = l.RNCellar)))
     ORDER BY l.Line LIMIT 1;
    IF FOUND THEN
        IF coalesce(v_bad.IsAmani, 0) = 1 THEN
            PERFORM Sal.SP_RaiseDocumentError(' نمی توان از کالای امانی برای فروش استفاده کرد.', v_bad.Line, 'CodeCellar');
        END IF;
        PERFORM Sal.SP_RaiseDocumentError('برای انبار انتخابی دسترسی ندارید.', v_bad.Line, 'CodeCellar');
    END IF;
    IF coalesce((SELECT m.UseSpecialInDocuments FROM Main.Tbl_SystemManager m WHERE m.Company = p_company), 0) = 1 THEN
        SELECT min(l.Line) AS Line, min(o.CodeObject) AS CodeObject INTO v_bad
          FROM pg_temp.tmp_sal_lines l
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
         WHERE l.KindOfService = 1 AND coalesce(l.SerialObject, '') <> ''
         GROUP BY l.RNObject, l.SerialObject HAVING count(*) > 1
         ORDER BY 1 LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('امکان تکرار کالاهایی با ویژگی یکسان در اسناد وجود ندارد! کد کالای "'
                                              || coalesce(v_bad.CodeObject, '') || '" تکراری می باشد.', v_bad.Line,
                                              'CodeObject');
        END IF;
    END IF;
    -- An item repeated: by item (and warehouse where rows keep their own) in a document without a basis, by
    -- basis row and item in one with a basis.
    SELECT max(l.Line) AS Line, min(o.CodeObject) AS CodeObject INTO v_bad
      FROM pg_temp.tmp_sal_lines l
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
     WHERE l.KindOfService = 1
     GROUP BY l.RNObject, CASE WHEN coalesce(p_header.RefPriorForm, 0) = 0 AND p_form.DCellar = 1 THEN l.RNCellar END,
              CASE WHEN coalesce(p_header.RefPriorForm, 0) <> 0 THEN l.RecNoAdvert END
    HAVING count(*) > 1
     ORDER BY 1 LIMIT 1;
    IF FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('کد کالاي "' || coalesce(v_bad.CodeObject, '') || '" تکراري مي باشدآياسند ثبت شود.',
                                          v_bad.Line, 'Qty', 'RepeatedItem', p_accept);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckDocumentRows(integer, integer, Sal.Tbl_DefineForm, Sal.Tbl_HeadDocument, text[], boolean)
    FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_CheckDocumentRows IS
    'The row checks of a sale document over pg_temp.Tmp_Sal_Lines, and the header values rows take. Called by Sal.SP_SaveDocument and Sal.SP_CheckDocumentRow.';
