-- The row checks of a sale document over pg_temp.Tmp_Sal_Lines (Sal.SP_LoadDocumentLines), for the save and
-- for the grid that runs them on leaving a row: the first row that fails, in line order, refuses (or asks)
-- with the row's message and column (Sal.SP_RaiseDocumentError). A gift row passes every price test. Rows
-- that pass take the header's sale method, delivery site, receipt method, sale centre, project and groups
-- where they have none, a currency row its rial price from the currency price and rate, and a goods row the
-- header's warehouse. With p_repeats the checks across rows follow: a consignment warehouse, an item and
-- serial repeated where the system keeps item attributes in documents, an item and serial on several rows
-- taking more than the warehouse keeps of it (Sal.SP_CheckRowSerialStock), an item repeated (a question).
CREATE OR REPLACE FUNCTION Sal.SP_CheckDocumentRows(p_company integer, p_user integer, p_form Sal.Tbl_DefineForm,
                                                    p_header Sal.Tbl_HeadDocument, p_accept text[],
                                                    p_repeats boolean DEFAULT true)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_l record;
    v_base_currency integer;
    v_bad record;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    SELECT v.RecNo INTO v_base_currency FROM Tbl_Acc_DefineValuta v
     WHERE v.Company = p_company AND v.CodeValuta = 1 ORDER BY v.RecNo LIMIT 1;
    -- Each row's first failing check, in the window's order; the first row that fails refuses.
    SELECT x.Line, x.Fault INTO v_l FROM (
        SELECT l.Line,
               CASE WHEN NOT CASE l.KindOfService WHEN 1 THEN o.RecNo IS NOT NULL WHEN 2 THEN s.RecNo IS NOT NULL
                                                   -- Fixed assets have no register yet: a row names one by its key.
                                                   WHEN 3 THEN l.RNObject IS NOT NULL ELSE false END THEN 'Item'
                    WHEN sc.RecNo IS NULL THEN 'Unit'
                    WHEN coalesce(l.Qty, 0) <= 0 THEN 'Qty'
                    WHEN l.IsGift <> 0 THEN NULL
                    WHEN (l.RNValuta IS NULL OR l.RNValuta IS NOT DISTINCT FROM v_base_currency)
                    THEN CASE WHEN coalesce(l.Rate, 0) < 0 THEN 'NegativeRate'
                              WHEN coalesce(l.Rate, 0) = 0 AND NOT 'ZeroPrice' = ANY (coalesce(p_accept, '{}'))
                              THEN 'ZeroPrice' END
                    WHEN coalesce(l.CurRate, 0) < 0 THEN 'NegativeCurRate'
                    WHEN coalesce(l.CurRate, 0) = 0 AND coalesce(l.Rate, 0) <> 0 THEN 'NoCurRate'
                    WHEN coalesce(l.CurRate, 0) = 0 AND NOT 'ZeroCurPrice' = ANY (coalesce(p_accept, '{}'))
                    THEN 'ZeroCurPrice'
                    WHEN coalesce(l.CurRate, 0) <> 0 AND coalesce(l.CurEqualRate, 0) <= 0 THEN 'NoEqualRate'
               END AS Fault,
               l.Qty IS DISTINCT FROM l.PriQty AND l.Qty IS DISTINCT FROM l.ForQty AS NotConverted
          FROM pg_temp.tmp_sal_lines l
          LEFT JOIN Tbl_Clr_DefineObject o ON l.KindOfService = 1 AND o.Company = p_company AND o.RecNo = l.RNObject
          LEFT JOIN Sal.Tbl_DefineService s ON l.KindOfService = 2 AND s.Company = p_company AND s.RecNo = l.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple sc ON sc.Company = p_company AND sc.RecNo = l.RNScruple) x0
     CROSS JOIN LATERAL (SELECT x0.Line, coalesce(x0.Fault, CASE WHEN x0.NotConverted THEN 'NotConverted' END) AS Fault) x
     WHERE x.Fault IS NOT NULL
     ORDER BY x.Line LIMIT 1;
    IF FOUND THEN
        CASE v_l.Fault
            WHEN 'Item' THEN PERFORM Sal.SP_RaiseDocumentError('کد کالا را وارد کنيد', v_l.Line, 'CodeObject');
            WHEN 'Unit' THEN PERFORM Sal.SP_RaiseDocumentError('واحد سنجش را وارد کنيد', v_l.Line, 'NameScruple');
            WHEN 'Qty' THEN PERFORM Sal.SP_RaiseDocumentError('مقدار کالا را وارد کنيد', v_l.Line, 'Qty');
            WHEN 'NegativeRate' THEN PERFORM Sal.SP_RaiseDocumentError('في ريالي را وارد کنيد.', v_l.Line, 'Rate');
            WHEN 'ZeroPrice' THEN
                PERFORM Sal.SP_RaiseDocumentError('مبلغ وارد نشده است آيا مايل به ادامه هستيد؟', v_l.Line, 'Rate',
                                                  'ZeroPrice', p_accept);
            WHEN 'NegativeCurRate' THEN PERFORM Sal.SP_RaiseDocumentError('في ارزی را وارد کنيد.', v_l.Line, 'CurRate');
            WHEN 'NoCurRate' THEN PERFORM Sal.SP_RaiseDocumentError('في ارزي را وارد کنيد.', v_l.Line, 'CurRate');
            WHEN 'ZeroCurPrice' THEN
                PERFORM Sal.SP_RaiseDocumentError('مبلغ ارزی وارد نشده است آيا مايل به ادامه هستيد؟', v_l.Line,
                                                  'CurRate', 'ZeroCurPrice', p_accept);
            WHEN 'NoEqualRate' THEN
                PERFORM Sal.SP_RaiseDocumentError('نرخ برابری ارز را وارد کنيد.', v_l.Line, 'CurEqualRate');
            ELSE PERFORM Sal.SP_RaiseDocumentError('مقدار رديف را دوباره وارد کنيد.', v_l.Line, 'Qty');
        END CASE;
    END IF;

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
    PERFORM Sal.SP_CheckRowSerialStock(p_company, p_form);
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
