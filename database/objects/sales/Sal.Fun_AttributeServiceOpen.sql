-- What a sale document may still invoice of a service on a warehouse row: the row's values of the specials
-- naming that service (Clr.Tbl_NewDefineSpecial.RefService; numbers only, exactly), less the service rows of
-- sale documents that are not void (other than the document p_except) built on the row for that service.
-- Pairs: p_rows[i] with p_services[i] (a pair the row does not measure has quantity 0); without p_services,
-- every service the rows measure. A caller that takes from a row locks it first (Sal.SP_CheckBasisRows).
CREATE OR REPLACE FUNCTION Sal.Fun_AttributeServiceOpen(p_company integer, p_rows integer[],
                                                        p_services integer[] DEFAULT NULL, p_except integer DEFAULT 0)
RETURNS TABLE (DRecNo integer, IndexAdvert integer, RefService integer, Quantity numeric, Taken numeric,
               OpenQty numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH w AS (
        SELECT w.DRecNo, wh.IndexDocument FROM Tbl_Clr_DetailDocument w
          JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
         WHERE w.Company = p_company AND w.DRecNo = ANY (p_rows)),
    measured AS (
        SELECT s.RefDRecNo AS DRecNo, d.RefService, sum(btrim(v.SpecialValue)::numeric) AS Quantity
          FROM Clr.Tbl_DetailDocumentSpecial s
          JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = s.Company AND v.refRecNo = s.RecNo
          JOIN Clr.Tbl_NewDefineSpecial d ON d.Company = v.Company AND d.RecNo = v.SpecialID
         WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNo = ANY (p_rows)
           AND d.RefService IS NOT NULL AND btrim(v.SpecialValue) ~ '^[-+]?[0-9]+(\.[0-9]+)?$'
         GROUP BY s.RefDRecNo, d.RefService),
    pairs AS (
        SELECT m.DRecNo, m.RefService FROM measured m WHERE p_services IS NULL
        UNION
        SELECT p.r, p.s FROM unnest(p_rows, p_services) p(r, s) WHERE p_services IS NOT NULL)
    SELECT p.DRecNo, w.IndexDocument, p.RefService, coalesce(m.Quantity, 0), t.Taken,
           coalesce(m.Quantity, 0) - t.Taken
      FROM pairs p
      JOIN w ON w.DRecNo = p.DRecNo
      LEFT JOIN measured m ON m.DRecNo = p.DRecNo AND m.RefService = p.RefService
     CROSS JOIN LATERAL (
         SELECT coalesce(sum(x.Qty), 0) AS Taken FROM Sal.Tbl_DetailDocument x
          WHERE x.Company = p_company AND x.RecNoAdvert = p.DRecNo AND x.IndexAdvert = w.IndexDocument
            AND x.KindOfService = 2 AND x.RNObject = p.RefService AND coalesce(x.DIndexStatus, 1) <> 3
            AND x.RefRecNo <> coalesce(p_except, 0)) t
$$;
REVOKE ALL ON FUNCTION Sal.Fun_AttributeServiceOpen(integer, integer[], integer[], integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_AttributeServiceOpen IS
    'Open quantities of services measured by the attributes of warehouse rows (attribute values less the sale service rows built on them). Called by Sal.SP_CheckBasisRows, Sal.Trg_DetailDocument_Basis, Sal.Fun_AttributeServiceRows and Sal.SP_AttributeServiceIntoBuffer.';
