-- The goods request report: each requested goods row of the period (request date) followed along its chain,
-- one row per step: the purchase request lines that took it, the order lines that took those, the
-- warehouse rows that took the request (issues) or the orders (receipts, also those of an invoice of the
-- order), and the purchase invoice (1169) of each receipt (the one it was based on, or one based on it; an
-- order's invoice not received yet stands alone), each with its number, date and quantities, and what is
-- still open against the next step: an invoice's against its receipts. For users who may read goods
-- requests (their kinds' rights) or hold right 1387; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_RequestObjectReport(varchar, varchar, integer);
CREATE FUNCTION Clr.Fun_RequestObjectReport(p_start varchar, p_end varchar, p_company integer DEFAULT NULL)
RETURNS TABLE ("Row" bigint, CodeObject varchar, NameObject varchar, Doc1_RequestType varchar,
               Doc1_DocumentNo integer, Doc1_DocumentDate varchar, Doc1_ValueTotal numeric, Doc1_Value numeric,
               Doc1_Remind1 numeric, Doc1_Remind2 numeric, Doc2_DocumentNo integer, Doc2_DocumentDate varchar,
               Doc2_Qty numeric, Doc2_ConfQty numeric, Doc2_Remind1 numeric, Doc3_DocumentNo integer,
               Doc3_DocumentDate varchar, Doc3_Qty numeric, Doc3_ConfQty numeric, Doc3_Remind1 numeric,
               Doc5_DocumentNo integer, Doc5_DocumentDate varchar, Doc5_Qty numeric, Doc5_Remind1 numeric,
               Doc4_NameKind varchar, Doc4_DocumentNo integer, Doc4_DocumentDate varchar, Doc4_Value numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company integer := CASE WHEN v_installation THEN p_company ELSE Main.Fun_SessionCompany() END;
BEGIN
    IF NOT v_installation AND NOT (1163 = ANY (Clr.Fun_ReadableKinds()) OR Main.Fun_HasRight(1387)) THEN
        RAISE EXCEPTION 'دسترسی به این گزارش وجود ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    WITH r AS (
        SELECT d.DRecNo, d.RNObject, h.DocumentNo, h.RqstDate, coalesce(d.ValueTotal, d.PriValue) AS Asked,
               d.PriValue AS Conf,
               (SELECT coalesce(sum(l.PriRqstQty), 0) FROM Clr.Tbl_DetailOrderBuy l WHERE l.Company = d.Company
                 AND l.RecNoAdvert = d.DRecNo AND l.DIndexDocument = 1165 AND l.DIndexStatus <> 3) AS ToBuy,
               (SELECT coalesce(sum(w.PriValue), 0) FROM Tbl_Clr_DetailDocument w WHERE w.Company = d.Company
                 AND w.RecNoAdvert = d.DRecNo AND w.IndexAdvert = 1163) AS Delivered
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = v_company AND d.DIndexDocument = 1163
           AND coalesce(h.RqstDate, h.DocumentDate) BETWEEN p_start AND p_end),
    p AS (
        SELECT l.DRecNo, l.RecNoAdvert, h.DocumentNo, h.DocumentDate, l.PriRqstQty, l.PriQty,
               (SELECT coalesce(sum(x.PriRqstQty), 0) FROM Clr.Tbl_DetailOrderBuy x WHERE x.Company = l.Company
                 AND x.RecNoAdvert = l.DRecNo AND x.DIndexDocument = 1166 AND x.DIndexStatus <> 3) AS Ordered
          FROM Clr.Tbl_DetailOrderBuy l
          JOIN Clr.Tbl_HeadOrderBuy h ON h.Company = l.Company AND h.RecNo = l.RefRecNo
         WHERE l.Company = v_company AND l.DIndexDocument = 1165 AND l.DIndexStatus <> 3),
    o AS (
        SELECT l.DRecNo, l.RecNoAdvert, h.DocumentNo, h.DocumentDate, l.PriRqstQty, l.PriQty,
               (SELECT coalesce(sum(x.PriValue), 0) FROM Tbl_Clr_DetailDocument x WHERE x.Company = l.Company
                 AND x.DIndexDocument <> 1169
                 AND (x.RecNoAdvert = l.DRecNo AND x.IndexAdvert = 1166
                      OR x.IndexAdvert = 1169 AND x.RecNoAdvert IN (SELECT v.DRecNo FROM Tbl_Clr_DetailDocument v
                          WHERE v.Company = l.Company AND v.DIndexDocument = 1169 AND v.IndexAdvert = 1166
                            AND v.RecNoAdvert = l.DRecNo))) AS Received
          FROM Clr.Tbl_DetailOrderBuy l
          JOIN Clr.Tbl_HeadOrderBuy h ON h.Company = l.Company AND h.RecNo = l.RefRecNo
         WHERE l.Company = v_company AND l.DIndexDocument = 1166 AND l.DIndexStatus <> 3),
    c AS (
        SELECT r.*, p.DocumentNo AS PNo, p.DocumentDate AS PDate, p.PriRqstQty AS PQty, p.PriQty AS PConf,
               p.Ordered, o.DocumentNo AS ONo, o.DocumentDate AS ODate, o.PriRqstQty AS OQty, o.PriQty AS OConf,
               o.Received, w.IndexDocument AS WKind, w.DocumentNo AS WNo, w.DocumentDate AS WDate, w.PriValue AS WQty,
               i.DocumentNo AS INo, i.DocumentDate AS IDate, i.PriValue AS IQty, i.Received AS IReceived
          FROM r
          LEFT JOIN p ON p.RecNoAdvert = r.DRecNo
          LEFT JOIN o ON o.RecNoAdvert = p.DRecNo
          -- The warehouse rows of the chain's last step: receipts of the order or of its invoices, else issues
          -- of the request.
          LEFT JOIN LATERAL (SELECT x.DRecNo, x.IndexAdvert, x.RecNoAdvert, x.DIndexDocument AS IndexDocument,
                                    hx.DocumentNo, hx.DocumentDate, x.PriValue
                               FROM Tbl_Clr_DetailDocument x
                               JOIN Tbl_Clr_HeadDocument hx ON hx.Company = x.Company AND hx.RecNo = x.RefRecNo
                              WHERE x.Company = v_company AND x.DIndexDocument <> 1169
                                AND ((o.DRecNo IS NOT NULL AND x.RecNoAdvert = o.DRecNo AND x.IndexAdvert = 1166)
                                     OR (o.DRecNo IS NOT NULL AND x.IndexAdvert = 1169 AND x.RecNoAdvert IN
                                         (SELECT v.DRecNo FROM Tbl_Clr_DetailDocument v WHERE v.Company = v_company
                                             AND v.DIndexDocument = 1169 AND v.IndexAdvert = 1166
                                             AND v.RecNoAdvert = o.DRecNo))
                                     OR (p.DRecNo IS NULL AND x.RecNoAdvert = r.DRecNo AND x.IndexAdvert = 1163))) w
            ON true
          -- The receipt's invoice: the one it was based on or one based on it; without a receipt, the order's.
          -- Received: what receipts based on the invoice took, or the receipt it was based on.
          LEFT JOIN LATERAL (SELECT hv.DocumentNo, hv.DocumentDate, v.PriValue,
                                    (SELECT coalesce(sum(y.PriValue), 0) FROM Tbl_Clr_DetailDocument y
                                      WHERE y.Company = v.Company AND y.IndexAdvert = 1169 AND y.RecNoAdvert = v.DRecNo
                                        AND y.DIndexDocument <> 1169)
                                    + coalesce((SELECT y.PriValue FROM Tbl_Clr_DetailDocument y
                                                 WHERE y.Company = v.Company AND v.IndexAdvert IN (1002, 1003)
                                                   AND y.DRecNo = v.RecNoAdvert), 0) AS Received
                               FROM Tbl_Clr_DetailDocument v
                               JOIN Tbl_Clr_HeadDocument hv ON hv.Company = v.Company AND hv.RecNo = v.RefRecNo
                              WHERE v.Company = v_company AND v.DIndexDocument = 1169
                                AND ((w.IndexAdvert = 1169 AND v.DRecNo = w.RecNoAdvert)
                                     OR (w.IndexDocument IN (1002, 1003) AND v.IndexAdvert = w.IndexDocument
                                         AND v.RecNoAdvert = w.DRecNo)
                                     OR (w.DRecNo IS NULL AND o.DRecNo IS NOT NULL AND v.IndexAdvert = 1166
                                         AND v.RecNoAdvert = o.DRecNo))) i
            ON true)
    SELECT row_number() OVER (ORDER BY c.RqstDate, c.DocumentNo, c.DRecNo, c.PNo, c.ONo, c.WNo, c.INo),
           ob.CodeObject::varchar, ob.NameObject::varchar, 'درخواست کالا از انبار'::varchar, c.DocumentNo,
           c.RqstDate::varchar, c.Asked, c.Conf, c.Conf - c.ToBuy, c.Conf - c.Delivered, c.PNo, c.PDate::varchar,
           c.PQty, c.PConf, c.PConf - c.Ordered, c.ONo, c.ODate::varchar, c.OQty, c.OConf, c.OConf - c.Received,
           c.INo, c.IDate::varchar, c.IQty, c.IQty - c.IReceived,
           CASE WHEN c.WKind IS NOT NULL THEN coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s
                 WHERE s.Company = v_company AND s.IndexKind = c.WKind LIMIT 1), Clr.Fun_DefaultKindName(c.WKind)) END::varchar,
           c.WNo, c.WDate::varchar, c.WQty
      FROM c JOIN Tbl_Clr_DefineObject ob ON ob.Company = v_company AND ob.RecNo = c.RNObject
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RequestObjectReport(varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_RequestObjectReport(varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RequestObjectReport IS
    'The goods request report along the chain of documents. Called by TForm_Clr_RequestObjectReport (warehouse/reports).';
