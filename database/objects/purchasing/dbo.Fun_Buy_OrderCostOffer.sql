-- The cost rows a warehouse document (p_head) may be charged with, and those it carries (Charged), as
-- dbo.Fun_Buy_OrderCostRows tells them, with their amounts, among the documents user p_user may see. The
-- orders they were bought for: of a document taken from purchase orders (above 1163 over base kind 1166),
-- those of its rows; of a receipt taken from an order's invoice (1002, 1003 over 1167, 1168) or such an
-- invoice taken from a receipt, those of its base rows. Called by the definer functions that check the
-- caller first.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderCostOffer(p_company integer, p_user integer, p_head integer)
RETURNS TABLE (AdvertRecNo integer, AdvertIndex integer, DocumentNo varchar, DocumentDate varchar,
               NameFormal varchar, NoDetection varchar, ServiceName varchar, SumTot numeric,
               SumTotValuta numeric, Charged boolean)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH h AS (
        SELECT x.IndexDocument AS Kind,
               CASE WHEN x.IndexDocument > 1163 AND x.IndexBase = 1166 THEN 1
                    WHEN (x.IndexDocument IN (1002, 1003) AND x.IndexBase IN (1167, 1168))
                         OR (x.IndexDocument IN (1167, 1168) AND x.IndexBase IN (1002, 1003)) THEN 2
                    ELSE 3 END AS Way
          FROM Tbl_Clr_HeadDocument x WHERE x.Company = p_company AND x.RecNo = p_head),
    charged AS (
        SELECT c.AdvertRecNo, c.AdvertIndex, bool_or(c.RefRecNo = p_head) AS Mine,
               bool_or(c.RefRecNo <> p_head) AS Elsewhere,
               bool_or(c.RefRecNo <> p_head AND c.IndexDocument <> (SELECT h.Kind FROM h)) AS OtherKind
          FROM Tbl_Buy_CostCarryOrderBuy c WHERE c.Company = p_company
         GROUP BY c.AdvertRecNo, c.AdvertIndex),
    orders AS (
        SELECT DISTINCT o.RefRecNo FROM Tbl_Clr_DetailDocument d
          JOIN Clr.Tbl_DetailOrderBuy o ON o.Company = d.Company AND o.DRecNo = d.RecNoAdvert AND o.DIndexDocument = 1166
         WHERE (SELECT h.Way FROM h) = 1 AND d.Company = p_company AND d.RefRecNo = p_head AND d.IndexAdvert = 1166
           AND o.DIndexStatus < 3
        UNION
        SELECT DISTINCT o.RefRecNo FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                                       AND b.DIndexDocument = d.IndexAdvert
          JOIN Clr.Tbl_DetailOrderBuy o ON o.Company = b.Company AND o.DRecNo = b.RecNoAdvert AND o.DIndexDocument = 1166
         WHERE (SELECT h.Way FROM h) = 2 AND d.Company = p_company AND d.RefRecNo = p_head AND b.IndexAdvert = 1166
           AND o.DIndexStatus < 3),
    rows AS (
        SELECT d.DRecNo, b.IndexDocument::integer AS Kind, b.DocumentNo::varchar AS No, b.DocumentDate::varchar AS Date_,
               b.RNFormal, b.NoDetection::varchar AS Detection, d.RNService,
               (SELECT sum(p.Tot) FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) AS Amount,
               (SELECT sum(p.TotValuta) FROM Tbl_Buy_DetailPrice p WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo) AS Valuta
          FROM Tbl_Buy_HeadDocument b
          JOIN Tbl_Buy_DetailDocument d ON d.Company = b.Company AND d.RefRecNo = b.RecNo
         WHERE b.Company = p_company AND b.IndexState > 1 AND Clr.Fun_IssuerAllowed(p_company, p_user, b.IssuantID, 'View')
           AND CASE WHEN (SELECT h.Way FROM h) IN (1, 2)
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
         WHERE (SELECT h.Way FROM h) = 3 AND g.Company = p_company AND g.IndexDocument IN (1169, 1170) AND g.RecNo <> p_head
           AND g.IndexState > 1 AND coalesce(g.RefSale, 0) < 1 AND d.KindOfService = 2
           AND Clr.Fun_IssuerAllowed(p_company, p_user, g.IssuantID, 'View'))
    SELECT r.DRecNo, r.Kind, r.No, r.Date_, f.NameFormal::varchar, r.Detection, s.ServiceName::varchar,
           coalesce(r.Amount, 0), r.Valuta, coalesce(c.Mine, false)
      FROM rows r
      LEFT JOIN charged c ON c.AdvertRecNo = r.DRecNo AND c.AdvertIndex = r.Kind
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company AND f.RecNo = r.RNFormal
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = p_company AND s.RecNo = r.RNService
     WHERE coalesce(c.Mine, false)
        OR NOT CASE WHEN (SELECT h.Way FROM h) = 1 THEN coalesce(c.OtherKind, false)
                    ELSE coalesce(c.Elsewhere, false) END
     ORDER BY r.Date_, r.No, r.DRecNo
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderCostOffer(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_OrderCostOffer IS
    'The order costs a warehouse document may carry and those it carries, with their amounts. Called by dbo.Fun_Buy_OrderCostRows and dbo.SP_Buy_ApportionOrderCosts.';
