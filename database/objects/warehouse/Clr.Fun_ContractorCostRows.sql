-- The contractor's product receipts (kinds 1004 and 1005) that are based on a row of a purchase invoice
-- (kinds 1167 to 1170), each with its wage and the cost of the materials issued for it: either the
-- receipts of a period, station and warehouse, or the rows listed (p_rows). The wage is the invoice's
-- service row's value less its service returns (1091, 1092), shared among all the receipts based on that
-- row by their quantities (largest remainder), so that one service received into two warehouses is paid
-- once. The materials are the stock-card values of the rows issued against the receipt. The rate is the
-- sum over the quantity, empty for a quantity of 0. Only the warehouses given; no rights checked here.
DROP FUNCTION IF EXISTS Clr.Fun_ContractorCostRows(integer, integer[], varchar, varchar, integer, integer, integer[]);
CREATE FUNCTION Clr.Fun_ContractorCostRows(p_company integer, p_cellars integer[], p_start varchar, p_end varchar,
                                           p_costcenter integer, p_cellar integer, p_rows integer[])
RETURNS TABLE (DRecNo integer, IndexDocument integer, DIndexState integer, DocumentNo integer,
               DocumentDate varchar, RNObject integer, RNCellar integer, PMethodsCode integer, Value numeric,
               Contracting numeric, Tot numeric, SumTot numeric, ReatCost numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    WITH r AS (
        SELECT d.DRecNo, d.DIndexDocument, d.DIndexState, h.DocumentNo, h.DocumentDate, d.RNObject, d.DRNCellar,
               d.MethodsCode, coalesce(d.Value, d.PriValue) AS Qty, d.RecNoAdvert, d.IndexAdvert
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE d.Company = p_company AND d.DIndexDocument IN (1004, 1005) AND d.IndexAdvert BETWEEN 1167 AND 1170
           AND d.DRNCellar = ANY (p_cellars)
           AND CASE WHEN p_rows IS NULL
                    THEN h.DocumentDate BETWEEN p_start AND p_end AND d.DRNCellar = coalesce(p_cellar, 0)
                         AND coalesce(d.RNDCostCenter, h.RNCostCenter, 0) = coalesce(p_costcenter, 0)
                    ELSE d.DRecNo = ANY (p_rows) END),
    -- The service rows the receipts are based on, with their wage net of returns.
    s AS (
        SELECT b.DRecNo, b.DIndexDocument,
               round(coalesce((SELECT sum(x.Tot) FROM Tbl_Clr_DetailPrice x
                                WHERE x.Company = p_company AND x.RefRecNo = b.DRecNo), 0)
                     - coalesce((SELECT sum(x.Tot) FROM Tbl_Clr_DetailDocument t
                                   JOIN Tbl_Clr_DetailPrice x ON x.Company = t.Company AND x.RefRecNo = t.DRecNo
                                  WHERE t.Company = p_company AND t.RecNoAdvert = b.DRecNo
                                    AND t.IndexAdvert = b.DIndexDocument AND t.DIndexDocument IN (1091, 1092)), 0),
                     3) AS Wage
          FROM Tbl_Clr_DetailDocument b
         WHERE b.Company = p_company AND b.DRecNo IN (SELECT r.RecNoAdvert FROM r)
           AND b.DIndexDocument BETWEEN 1167 AND 1170 AND b.KindOfService = 2),
    a AS (
        SELECT array_agg(d.DRecNo ORDER BY d.DRecNo) AS Rows,
               Clr.Fun_LargestRemainder(s.Wage, array_agg(coalesce(d.Value, d.PriValue) ORDER BY d.DRecNo)) AS Shares
          FROM s
          JOIN Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.RecNoAdvert = s.DRecNo
                                       AND d.IndexAdvert = s.DIndexDocument AND d.DIndexDocument IN (1004, 1005)
         GROUP BY s.DRecNo, s.Wage),
    w AS (SELECT u.DRecNo, u.Share FROM a, unnest(a.Rows, a.Shares) AS u(DRecNo, Share)),
    c AS (
        SELECT r.*, coalesce(w.Share, 0) AS Wage,
               round(coalesce((SELECT sum(k.Tot) FROM Tbl_Clr_DetailDocument t
                                 JOIN Tbl_Clr_CardexObject k ON k.Company = t.Company AND k.RefDRecNo = t.DRecNo
                                WHERE t.Company = p_company AND t.RecNoAdvert = r.DRecNo
                                  AND t.IndexAdvert = r.DIndexDocument), 0), 3) AS Material
          FROM r LEFT JOIN w ON w.DRecNo = r.DRecNo)
    SELECT c.DRecNo::integer, c.DIndexDocument::integer, c.DIndexState::integer, c.DocumentNo::integer,
           c.DocumentDate::varchar, c.RNObject::integer, c.DRNCellar::integer, c.MethodsCode::integer,
           c.Qty::numeric, c.Wage::numeric, c.Material::numeric, round(c.Wage + c.Material, 3)::numeric,
           round((c.Wage + c.Material) / nullif(c.Qty, 0), 3)::numeric
      FROM c;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ContractorCostRows(integer, integer[], varchar, varchar, integer, integer, integer[])
    FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_ContractorCostRows IS
    'Contractor product receipts with their wage, material cost and rate. Called by Clr.Fun_ContractorCosts and Clr.SP_DocumentPrice_Contracting.';
