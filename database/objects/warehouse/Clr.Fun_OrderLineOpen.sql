-- What is still to be received of an order line, in its unit: its confirmed quantity less the warehouse rows
-- that took it (only those of kinds below 1167 when p_documents_only). Zero for a line that is not an order's.
-- A service line, which no warehouse row takes, keeps all its confirmed quantity open.
CREATE OR REPLACE FUNCTION Clr.Fun_OrderLineOpen(p_company integer, p_drecno integer, p_documents_only boolean)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(round(CASE WHEN coalesce(d.RNScruple = o.RNScruple, true) THEN d.PriQty - coalesce(sum(w.PriValue), 0)
                               ELSE d.ForQty - coalesce(sum(w.ForValue), 0) END, 3), 0)
      FROM Clr.Tbl_DetailOrderBuy d
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DetailDocument w ON w.Company = d.Company AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = 1166
                                        AND w.RNObject = d.RNObject
                                        AND (NOT p_documents_only OR w.DIndexDocument < 1167)
     WHERE d.Company = p_company AND d.DRecNo = p_drecno AND d.DIndexDocument = 1166
     GROUP BY d.DRecNo, d.RNScruple, o.RNScruple, d.PriQty, d.ForQty
$$;
REVOKE ALL ON FUNCTION Clr.Fun_OrderLineOpen(integer, integer, boolean) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_OrderLineOpen IS
    'The quantity still to be received of an order line. Called by Clr.SP_CloseOrderBuy and the open order lines (Clr.Fun_OrderBuyOpen).';
