-- The prices of the rows a user who may not see amounts saves or checks (the rows in pg_temp.tmp_sal_lines
-- of Sal.SP_SaveDocument and Sal.SP_CheckDocumentRow): that user was shown none, so a price that comes back
-- empty is not a price of 0. Before the rows are checked: a stored row of document p_recno keeps its stored
-- price while its item, unit and currency stay; a row still without its price (rial, or currency on a
-- currency row) takes the price of the sale row it was built on, else the declared one for the header
-- p_header (Sal.Fun_SalePrices). Runs inside those functions, as their owner; not for users' roles, which
-- could otherwise copy stored prices into a table of their own.
CREATE OR REPLACE FUNCTION Sal.SP_HiddenPrices(p_company integer, p_recno integer, p_header Sal.Tbl_HeadDocument)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base integer := (SELECT v.RecNo FROM Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.CodeValuta = 1);
    v_unpriced jsonb;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('tmp_sal_lines');
    -- Only rows sent with a key were stored; a new document's save asks nothing (its plan, whose estimate
    -- turns on the document's key, was made again at about every other save).
    IF EXISTS (SELECT 1 FROM pg_temp.tmp_sal_lines t WHERE t.DRecNo <> 0) THEN
        UPDATE pg_temp.tmp_sal_lines l
           SET Rate = CASE WHEN x.Same THEN x.Rate END, CurRate = CASE WHEN x.Same THEN x.CurRate END,
               MasterAmount = CASE WHEN x.Same THEN x.MasterAmount END
          FROM (SELECT t.Line, d.Rate, d.CurRate, d.MasterAmount,
                       (d.KindOfService, d.RNObject, d.RNScruple, d.RNValuta) IS NOT DISTINCT FROM
                       (t.KindOfService, t.RNObject, t.RNScruple, t.RNValuta) AS Same
                  FROM pg_temp.tmp_sal_lines t
                  JOIN Sal.Tbl_DetailDocument d ON d.Company = p_company AND d.RefRecNo = p_recno
                                               AND d.DRecNo = t.DRecNo
                 WHERE t.DRecNo <> 0) x
         WHERE l.Line = x.Line;
    END IF;
    -- Which price a row shows: its currency price on a row of another currency, else its rial price.
    UPDATE pg_temp.tmp_sal_lines l
       SET Rate = coalesce(l.Rate, b.Rate), CurRate = coalesce(l.CurRate, b.CurRate)
      FROM Sal.Tbl_DetailDocument b
     WHERE l.IsGift = 0 AND l.IndexAdvert BETWEEN 3000 AND 3499 AND b.Company = p_company
       AND b.DRecNo = l.RecNoAdvert
       AND CASE WHEN l.RNValuta IS DISTINCT FROM v_base AND l.RNValuta IS NOT NULL THEN l.CurRate ELSE l.Rate END
           IS NULL;
    -- The declared prices, asked only for rows still without one.
    SELECT jsonb_agg(jsonb_build_object(
               'Idx', t.Line, 'KindOfService', t.KindOfService, 'RNObject', t.RNObject,
               'RNScruple', t.RNScruple, 'Qty', t.Qty, 'DocumentDate', p_header.DocumentDate,
               'RefCustomer', p_header.RefCustomer, 'GroupCustomer', p_header.RefGroupCustomer,
               'RefSaleCenter', coalesce(t.DRefSaleCenter, p_header.RefSaleCenter),
               'RefSaleMethod', coalesce(t.DRefSaleMethod, p_header.RefSaleMethod),
               'RefProcess', p_header.RefProcess, 'RNValuta', t.RNValuta, 'MasterRNObject', t.MasterRNObject))
      INTO v_unpriced
      FROM pg_temp.tmp_sal_lines t
     WHERE t.IsGift = 0 AND t.KindOfService IN (1, 2)
       AND CASE WHEN t.RNValuta IS DISTINCT FROM v_base AND t.RNValuta IS NOT NULL THEN t.CurRate
                ELSE t.Rate END IS NULL;
    IF v_unpriced IS NULL THEN
        RETURN;
    END IF;
    UPDATE pg_temp.tmp_sal_lines l
       SET Rate = CASE WHEN l.RNValuta IS DISTINCT FROM v_base AND l.RNValuta IS NOT NULL THEN l.Rate ELSE p.Rate END,
           CurRate = CASE WHEN l.RNValuta IS DISTINCT FROM v_base AND l.RNValuta IS NOT NULL THEN p.Rate
                          ELSE l.CurRate END
      FROM Sal.Fun_SalePrices(v_unpriced, p_company) p
     WHERE l.Line = p.Idx AND p.DRecNo IS NOT NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_HiddenPrices(integer, integer, Sal.Tbl_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_HiddenPrices IS
    'Keeps the stored, basis or declared prices of the rows a user without right 3341 saves or checks. Called by Sal.SP_SaveDocument and Sal.SP_CheckDocumentRow.';
