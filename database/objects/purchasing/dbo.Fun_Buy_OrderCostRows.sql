-- The cost rows a warehouse document (p_head) may be charged with, and those it carries (Charged): rows of
-- service purchases past their temporary state and, for a document taken from purchase orders (base kind
-- 1166), only those bought for its rows' orders that are still open, charged to no document of another kind;
-- otherwise any not made for a sale, with the service rows of other purchase invoices, charged to no other
-- document. Each with its document's number, date, supplier and tracking number, its service and its amount
-- (the sums of its price rows). For the session's company, a document the user may read in a warehouse whose
-- prices the user sees, under the kind's pricing right.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostRows(p_head integer)
RETURNS TABLE (AdvertRecNo integer, AdvertIndex integer, DocumentNo varchar, DocumentDate varchar,
               NameFormal varchar, NoDetection varchar, ServiceName varchar, SumTot numeric,
               SumTotValuta numeric, Charged boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Clr_HeadDocument%ROWTYPE;
    v_orders boolean;
BEGIN
    SELECT * INTO h FROM Tbl_Clr_HeadDocument d WHERE d.Company = v_company AND d.RecNo = p_head;
    -- A document the user may read and whose prices the user sees (an invoice's by its pricing right below).
    IF NOT FOUND OR NOT h.IndexDocument = ANY (Clr.Fun_ReadableKinds())
       OR (h.IndexDocument <> 1169 AND h.RNCellar IS NOT NULL AND NOT h.RNCellar = ANY (Clr.Fun_PricedCellars())) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = h.IndexDocument));
    v_orders := h.IndexDocument > 1163 AND h.IndexBase = 1166;
    RETURN QUERY
    WITH charged AS (
        SELECT c.AdvertRecNo, c.AdvertIndex, bool_or(c.RefRecNo = p_head) AS Mine,
               bool_or(c.RefRecNo <> p_head) AS Elsewhere,
               bool_or(c.RefRecNo <> p_head AND c.IndexDocument <> h.IndexDocument) AS OtherKind
          FROM Tbl_Buy_CostCarryOrderBuy c WHERE c.Company = v_company
         GROUP BY c.AdvertRecNo, c.AdvertIndex),
    orders AS (
        SELECT DISTINCT o.RefRecNo FROM Tbl_Clr_DetailDocument d
          JOIN Clr.Tbl_DetailOrderBuy o ON o.Company = d.Company AND o.DRecNo = d.RecNoAdvert AND o.DIndexDocument = 1166
         WHERE d.Company = v_company AND d.RefRecNo = p_head AND d.IndexAdvert = 1166 AND o.DIndexStatus < 3),
    rows AS (
        SELECT d.DRecNo, b.IndexDocument::integer AS Kind, b.DocumentNo::varchar AS No, b.DocumentDate::varchar AS Date_,
               b.RNFormal, b.NoDetection::varchar AS Detection, d.RNService,
               (SELECT sum(p.Tot) FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) AS Amount,
               (SELECT sum(p.TotValuta) FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) AS Valuta
          FROM Tbl_Buy_HeadDocument b
          JOIN Tbl_Buy_DetailDocument d ON d.Company = b.Company AND d.RefRecNo = b.RecNo
         WHERE b.Company = v_company AND b.IndexState > 1
           AND CASE WHEN v_orders
                    THEN EXISTS (SELECT 1 FROM Tbl_Buy_DocumentsOrderBuy l JOIN orders ON orders.RefRecNo = l.AdvertRecNo
                                  WHERE l.Company = b.Company AND l.RefRecNo = b.RecNo AND l.AdvertIndex = 1166)
                    ELSE coalesce(b.RefSale, 0) < 1 END
        UNION ALL
        SELECT d.DRecNo, g.IndexDocument::integer, g.DocumentNo::varchar, g.DocumentDate::varchar, g.RNFormal,
               g.NoDetection::varchar, d.RNService,
               (SELECT sum(p.Tot) FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo),
               (SELECT sum(p.TotValuta) FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo)
          FROM Tbl_Clr_HeadDocument g
          JOIN Tbl_Clr_DetailDocument d ON d.Company = g.Company AND d.RefRecNo = g.RecNo
         WHERE NOT v_orders AND g.Company = v_company AND g.IndexDocument IN (1169, 1170) AND g.RecNo <> p_head
           AND g.IndexState > 1 AND coalesce(g.RefSale, 0) < 1 AND d.KindOfService = 2)
    SELECT r.DRecNo, r.Kind, r.No, r.Date_, f.NameFormal::varchar, r.Detection, s.ServiceName::varchar,
           coalesce(r.Amount, 0), r.Valuta, coalesce(c.Mine, false)
      FROM rows r
      LEFT JOIN charged c ON c.AdvertRecNo = r.DRecNo AND c.AdvertIndex = r.Kind
      LEFT JOIN View_Acc_ListFormal f ON f.Company = v_company AND f.RecNo = r.RNFormal
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = v_company AND s.RecNo = r.RNService
     WHERE coalesce(c.Mine, false)
        OR NOT CASE WHEN v_orders THEN coalesce(c.OtherKind, false) ELSE coalesce(c.Elsewhere, false) END
     ORDER BY r.Date_, r.No, r.DRecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderCostRows(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostRows IS
    'The order costs a warehouse document may carry and those it carries. Called by the order-cost picker and dbo.SP_Buy_ApportionOrderCosts.';
