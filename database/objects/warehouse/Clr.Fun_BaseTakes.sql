-- What later documents took of one base row, one row per taking row, in the item's main and second unit:
-- rows of documents based on it and, of a warehouse base, issue rows drawing on it; lines of purchase
-- requests (of a goods request row, counted only for a purchase request taking it) and of orders (of a
-- request line), a cancelled line taking nothing; of a daily report's row (4002) the rows of its side
-- (Clr.Fun_BaseReportProducts); of a production order row (4001) also what daily reports standing on it
-- received of its product and issued of its materials. The one count of the takers' check
-- (Clr.SP_CheckBaseTakes), of the base's own save (Clr.Trg_Clr_BaseGives), of the base rows offered
-- (Clr.Fun_DebrisDocument) and of what is open of a production order (dbo.Fun_Por_OrderRemainders,
-- dbo.Fun_Por_OrderMaterials).
--
-- p_index, p_recno: the base row's kind and key; p_object: its item; p_warehouse: whether its rows are
-- warehouse document rows (Clr.Fun_WarehouseBase), which count the takers of any item; p_taker: the kind of
-- the document about to take. OrderLine tells a purchase request or order line from a warehouse row.
-- Of a warehouse base, a purchase invoice (1167-1170) prices the row and moves no stock, and the stock
-- movements based on it price nothing: each side has its own remainder, so an invoice taker counts only the
-- invoices and any other taker only the rest (a receipt priced by its invoice can still be returned). A
-- null p_taker counts every taker.
CREATE OR REPLACE FUNCTION Clr.Fun_BaseTakes(p_company integer, p_index integer, p_recno integer, p_object integer,
                                             p_warehouse boolean, p_taker integer)
RETURNS TABLE (TakerRecNo integer, OrderLine boolean, Pri numeric, Sec numeric)
LANGUAGE sql STABLE AS $$
    SELECT w.RefRecNo, false, w.PriValue, w.ForValue
      FROM dbo.Tbl_Clr_DetailDocument w
     WHERE w.Company = p_company AND w.RecNoAdvert = p_recno AND w.IndexAdvert = p_index
       AND (w.RNObject = p_object OR p_warehouse)
       -- A production consumption names the receipt row of the product it went into: a link, not a take.
       AND NOT (w.DIndexDocument = 1121 AND p_index IN (1004, 1005))
       -- A contractor's product receipt names the service purchase row that made it: a link too.
       AND NOT (w.DIndexDocument IN (1004, 1005) AND p_index IN (1013, 1014, 1017, 1091, 1092))
       -- A product document's row counts only takers of its own item (or conversions): issues of other items
       -- are of the materials its tree needs, each a base of its own.
       AND NOT (p_warehouse AND p_index IN (1004, 1005, 1012, 1134) AND w.RNObject IS DISTINCT FROM p_object
                AND w.DIndexDocument NOT IN (1008, 1015))
       -- A daily report's product rows and consumption rows are keyed apart: each side counts its own takers.
       AND (p_index <> 4002
            OR Clr.Fun_BaseReportProducts(w.DIndexDocument) = Clr.Fun_BaseReportProducts(p_taker))
       AND (NOT p_warehouse OR p_taker IS NULL
            OR coalesce(w.DIndexDocument BETWEEN 1167 AND 1170, false) = coalesce(p_taker BETWEEN 1167 AND 1170, false))
    UNION ALL
    SELECT w.RefRecNo, false, w.PriValue, w.ForValue
      FROM dbo.Tbl_Clr_DetailDocument w
     WHERE p_warehouse AND w.Company = p_company AND w.RecNoReceipt = p_recno AND w.IndexReceipt = p_index
       AND (w.RecNoAdvert IS DISTINCT FROM p_recno OR w.IndexAdvert IS DISTINCT FROM p_index)
       AND (p_taker IS NULL
            OR coalesce(w.DIndexDocument BETWEEN 1167 AND 1170, false) = coalesce(p_taker BETWEEN 1167 AND 1170, false))
    UNION ALL
    -- A production order row's product received through a daily report standing on it (the receipt's row
    -- names the report's product row, which names the order row), and its materials issued on that receipt's
    -- rows. Each warehouse row names one base, so a row counted here is never one taken of the order
    -- directly, nor a report's consumption on a row issued on the order. The receipt rows are found by the
    -- product row's key alone (the company checked on what it finds), which only the report-row index serves.
    SELECT w.RefRecNo, false, w.PriValue, w.ForValue
      FROM dbo.Tbl_Por_ProductionObject p
     CROSS JOIN LATERAL (SELECT rc.Company, rc.DRecNo, rc.DIndexDocument, rc.RefRecNo, rc.PriValue, rc.ForValue,
                                rc.RNObject
                           FROM dbo.Tbl_Clr_DetailDocument rc
                          WHERE rc.IndexAdvert = 4002 AND coalesce(rc.RecNoAdvert, 0) > 0
                            AND coalesce(rc.RecNoAdvert, 0) = p.DRecNo OFFSET 0) rc
     CROSS JOIN LATERAL (
         SELECT rc.RefRecNo, rc.PriValue, rc.ForValue, rc.RNObject
         UNION ALL
         SELECT c.RefRecNo, c.PriValue, c.ForValue, c.RNObject
           FROM dbo.Tbl_Clr_DetailDocument c
          WHERE c.Company = rc.Company AND c.RecNoAdvert = rc.DRecNo AND c.IndexAdvert = rc.DIndexDocument
            AND c.DIndexDocument IN (1121, 1085, 1136)) w
     WHERE p_index = 4001 AND p.Company = p_company AND p.RecNoAdvert = p_recno AND w.RNObject = p_object
       AND rc.Company = p.Company AND rc.DIndexDocument IN (1004, 1005, 1006)
    UNION ALL
    -- A sale form's row taken by a purchase invoice is shared with the later sale rows built on it (their
    -- documents' keys negated: a sale document is never the invoice being saved).
    SELECT -s.RefRecNo, false, s.PriQty, s.ForQty
      FROM Sal.Tbl_DetailDocument s
     WHERE p_taker = 1169 AND p_index BETWEEN 3000 AND 3499 AND NOT p_warehouse AND s.Company = p_company
       AND s.RecNoAdvert = p_recno AND s.IndexAdvert = p_index AND s.RNObject = p_object
    UNION ALL
    -- A warehouse document serving a goods request does not count what was asked to be bought for it:
    -- that arrives and is served later.
    SELECT o.RefRecNo, true, o.PriRqstQty, o.ForRqstQty
      FROM Clr.Tbl_DetailOrderBuy o
     WHERE o.Company = p_company AND o.RecNoAdvert = p_recno AND o.DIndexStatus <> 3
       AND o.DIndexDocument = CASE p_index WHEN 1163 THEN 1165 WHEN 1165 THEN 1166 END
       AND (p_index <> 1163 OR p_taker = 1165)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_BaseTakes(integer, integer, integer, integer, boolean, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_BaseTakes IS
    'What later documents took of one base row, per taking row. Called by Clr.SP_CheckBaseTakes, Clr.Trg_Clr_BaseGives and Clr.Fun_DebrisDocument.';
