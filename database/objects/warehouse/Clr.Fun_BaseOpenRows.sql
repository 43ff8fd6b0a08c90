-- The rows a document may take as its base, with what is open of each, of the session's company (the
-- installation's role names it), any fiscal year:
-- - base 1163, taker 1165: confirmed goods request rows not finished (dbo.Fun_Clr_EndRqst not 2), open for
--   purchase: the confirmed quantity less what was delivered against it, less what purchase request lines
--   (not cancelled) took of it, less the item's stock on hand in the warehouses whose documents the user may
--   view unless the request names a contract;
-- - base 1163, any other taker (a warehouse document): confirmed rows still in progress, confirmed on or
--   before p_date, less what was delivered;
-- - base 1165: confirmed purchase request lines less what order lines (not cancelled) and warehouse rows took;
-- - base 1166: confirmed order lines of orders confirmed on or before p_date less what was received.
-- A purchase request's service line (KindOfService 2, its service in the item's columns, counted in its one
-- unit) is offered to an order only.
-- Debris is in the row's unit, PriDebris and ForDebris in the item's two units; only rows with something open.
-- The checks of the save (Clr.SP_CheckBaseTakes) hold these figures again under the rows' locks.
DROP FUNCTION IF EXISTS Clr.Fun_BaseOpenRows(integer, integer, text, integer);
CREATE FUNCTION Clr.Fun_BaseOpenRows(p_base integer, p_taker integer, p_date text DEFAULT NULL,
                                     p_company integer DEFAULT NULL)
RETURNS TABLE (DRecNo integer, RecNo integer, DocumentNo integer, DocumentDate text, ConfDate text, RNObject integer,
               CodeObject text, NameObject text, TechnicalSpecs text, RNScruple integer, NameScruple text,
               RNBarCode integer, RNCostCenter integer, RNProject integer, NameProject text, Des text,
               Debris numeric, PriDebris numeric, ForDebris numeric, KindOfService integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_cellars integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c);
BEGIN
    RETURN QUERY
    WITH b AS (
        SELECT r.DRecNo, h.RecNo, h.DocumentNo, h.RqstDate::text AS DocumentDate, h.DocumentDate::text AS ConfDate,
               r.RNObject, r.RNScruple, r.RNBarCode, r.RNDCostCenter AS RNCostCenter, r.RNDProject AS RNProject,
               r.Des::text AS Des, r.PriValue AS Pri, r.ForValue AS Sec,
               coalesce(d.Pri, 0) + CASE WHEN p_taker = 1165 THEN coalesce(p.Pri, 0) + CASE WHEN coalesce(h.RefTreaty, 0) < 1 THEN coalesce(s.Qty, 0) ELSE 0 END ELSE 0 END AS UsedPri,
               coalesce(d.Sec, 0) + CASE WHEN p_taker = 1165 THEN coalesce(p.Sec, 0) + CASE WHEN coalesce(h.RefTreaty, 0) < 1 THEN coalesce(s.Qty, 0) * CASE WHEN coalesce(o.Each, 0) = 0 OR coalesce(o.RNSecScruple, 0) = 0 THEN 0 ELSE o.Equal / o.Each END ELSE 0 END ELSE 0 END AS UsedFor,
               1 AS Kind
          FROM Tbl_Clr_DetailDocument r
          JOIN Tbl_Clr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo
          JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
          LEFT JOIN LATERAL (SELECT sum(w.PriValue) AS Pri, sum(w.ForValue) AS Sec FROM Tbl_Clr_DetailDocument w
                              WHERE w.Company = r.Company AND w.RecNoAdvert = r.DRecNo AND w.IndexAdvert = 1163
                                AND w.RNObject = r.RNObject) d ON true
          LEFT JOIN LATERAL (SELECT sum(l.PriRqstQty) AS Pri, sum(l.ForRqstQty) AS Sec FROM Clr.Tbl_DetailOrderBuy l
                              WHERE p_taker = 1165 AND l.Company = r.Company AND l.RecNoAdvert = r.DRecNo
                                AND l.DIndexDocument = 1165 AND l.DIndexStatus <> 3) p ON true
          LEFT JOIN LATERAL (SELECT round(sum(t.Qty), 3) AS Qty FROM Clr.Tbl_Stock t
                              WHERE p_taker = 1165 AND t.Company = r.Company AND t.RNObject = r.RNObject
                                AND t.RNCellar = ANY (v_cellars)) s ON true
         WHERE p_base = 1163 AND r.Company = v_company AND r.DIndexDocument = 1163 AND h.IndexState = 2
           AND coalesce(r.IndexReceipt, 0) = 0
           AND (p_taker = 1165 OR p_date IS NULL OR h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C")
           AND (p_taker <> 1165 OR dbo.Fun_Clr_EndRqst(v_company, 1163, h.RecNo) <> 2)
        UNION ALL
        SELECT l.DRecNo, h.RecNo, h.DocumentNo, h.DocumentDate::text, h.ConfDate::text,
               coalesce(l.RNObject, l.RNService), l.RNScruple,
               l.RNBarCode, l.DRefCostCenter, l.DRefProject, l.Des::text, l.PriQty, l.ForQty,
               coalesce(n.Pri, 0) + coalesce(w.Pri, 0), coalesce(n.Sec, 0) + coalesce(w.Sec, 0),
               coalesce(l.KindOfService, 1)
          FROM Clr.Tbl_DetailOrderBuy l
          JOIN Clr.Tbl_HeadOrderBuy h ON h.Company = l.Company AND h.RecNo = l.RefRecNo
          LEFT JOIN LATERAL (SELECT sum(x.PriRqstQty) AS Pri, sum(x.ForRqstQty) AS Sec FROM Clr.Tbl_DetailOrderBuy x
                              WHERE x.Company = l.Company AND x.RecNoAdvert = l.DRecNo AND x.DIndexDocument = 1166
                                AND l.DIndexDocument = 1165 AND x.DIndexStatus <> 3) n ON true
          LEFT JOIN LATERAL (SELECT sum(x.PriValue) AS Pri, sum(x.ForValue) AS Sec FROM Tbl_Clr_DetailDocument x
                              WHERE x.Company = l.Company AND x.RecNoAdvert = l.DRecNo
                                AND x.IndexAdvert = l.DIndexDocument AND x.RNObject = l.RNObject) w ON true
         WHERE p_base IN (1165, 1166) AND l.Company = v_company AND l.DIndexDocument = p_base AND l.DIndexStatus = 2
           AND (p_base = 1165 OR p_date IS NULL OR h.ConfDate::text COLLATE "C" <= p_date COLLATE "C")
           AND (coalesce(l.KindOfService, 1) = 1 OR p_taker = 1166))
    SELECT b.DRecNo, b.RecNo, b.DocumentNo, b.DocumentDate, b.ConfDate, b.RNObject,
           coalesce(o.CodeObject, sv.ServiceCode)::text, coalesce(o.NameObject, sv.ServiceName)::text,
           o.TechnicalSpecs::text, b.RNScruple, u.NameScruple::text, b.RNBarCode, b.RNCostCenter,
           b.RNProject, pr.NameProject::text, b.Des,
           round(CASE WHEN coalesce(b.RNScruple = o.RNScruple, true) THEN b.Pri - b.UsedPri ELSE b.Sec - b.UsedFor END, 3),
           round(b.Pri - b.UsedPri, 3), round(b.Sec - b.UsedFor, 3), b.Kind
      FROM b
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = b.RNObject AND b.Kind = 1
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = v_company AND sv.RecNo = b.RNObject AND b.Kind = 2
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = v_company AND u.RecNo = b.RNScruple
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = v_company AND pr.RecNo = b.RNProject
     WHERE (o.RecNo IS NOT NULL OR sv.RecNo IS NOT NULL)
       AND (round(b.Pri - b.UsedPri, 3) > 0 OR round(b.Sec - b.UsedFor, 3) > 0)
     ORDER BY b.DocumentNo, b.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_BaseOpenRows(integer, integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BaseOpenRows(integer, integer, text, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_BaseOpenRows IS
    'The goods request rows, purchase request lines or order lines a document may take, with what is open of each. Called by the purchase request and order window''s source lists and the warehouse document window''s base rows.';
