-- The goods a purchase invoice may take from service purchases (base kinds 1013 and 1014: the rows of the
-- company's service purchases of kind 1013 dated on or before p_date), one row per goods line the row's
-- service consumes (dbo.Fun_Buy_ServiceGoods), with what is left of it: its quantity less what invoice
-- rows naming the service row (IndexAdvert 1013) took of that item, in the item's main and second unit,
-- and in the line's unit as Debris (a contractor's product receipt naming the row takes nothing). Only
-- lines with something left. Read as the user: service purchases the user may not see are not offered. The save holds the same count under the rows' locks
-- (Clr.SP_CheckBaseTakes).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ServiceBaseRows(p_date text)
RETURNS TABLE (DRecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate text, NameFormal text,
               RNObject integer, CodeObject text, NameObject text, TechnicalSpecs text, RNScruple integer,
               NameScruple text, MethodsCode integer, RNCostCenter integer, CodeCostCenter text,
               NameCostCenter text, RNProject integer, CodeProject text, NameProject text, Debris numeric,
               PriDebris numeric, ForDebris numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT d.DRecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate::text, f.NameFormal::text, g.RNObject,
           o.CodeObject::text, o.NameObject::text, o.TechnicalSpecs::text, g.RNScruple, u.NameScruple::text,
           d.MethodsCode, h.RNCostCenter, c.CodeCostCenter::text, c.NameCostCenter::text, h.RNProject,
           pr.CodeProject::text, pr.NameProject::text,
           round(CASE WHEN g.InMain THEN g.PriQty - t.Pri ELSE coalesce(g.ForQty, g.Value) - t.Sec END, 3),
           round(g.PriQty - t.Pri, 3), round(g.ForQty - t.Sec, 3)
      FROM Tbl_Buy_HeadDocument h
      JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      CROSS JOIN LATERAL dbo.Fun_Buy_ServiceGoods(d.Company, d.DRecNo) g
      JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = g.RNObject
      LEFT JOIN LATERAL (SELECT coalesce(sum(w.PriValue), 0) AS Pri, coalesce(sum(w.ForValue), 0) AS Sec
                           FROM Tbl_Clr_DetailDocument w
                          WHERE w.Company = h.Company AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = 1013
                            AND w.RNObject = g.RNObject AND w.DIndexDocument NOT IN (1004, 1005)) t ON true
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = h.Company AND u.RecNo = g.RNScruple
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RNProject
     WHERE h.Company = Main.Fun_SessionCompany() AND h.IndexDocument = 1013
       AND (p_date IS NULL OR h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C")
       AND round(CASE WHEN g.InMain THEN g.PriQty - t.Pri ELSE coalesce(g.ForQty, g.Value) - t.Sec END, 3) > 0
     ORDER BY h.DocumentDate, h.DocumentNo, d.Row, g.RNObject;
END $$;
COMMENT ON FUNCTION dbo.Fun_Buy_ServiceBaseRows(text) IS
    'The goods service purchases consume that a purchase invoice may still take, with what is left of each. Called by the purchase invoice window''s base rows.';
