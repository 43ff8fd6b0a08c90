-- The semi-finished items (codes beginning with "5") consumed in a standard period out of their opening
-- stock: the opening quantity and value (the year's rows before the period's start, and the openings 1001,
-- kinds 1001 to 1080 adding and the others up to 1160 taking away, the value from the priced stock card),
-- the quantity consumed in the period (issues 1121 less returns 1041 that refer to receipts from production
-- dated in the period), the part of it taken from the opening stock (at most that stock), the opening cost
-- of a unit (0 when the opening quantity nets to 0) and the amount. Only items with both an opening and a
-- consumption. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_CircuitCostBeginning(p_company integer, p_period integer)
RETURNS TABLE (RNObject integer, CodeObject varchar, NameObject varchar, FSumObject numeric, PSumObject numeric,
               FSum numeric, FSumTot numeric, FTot numeric)
LANGUAGE sql STABLE AS $$
    WITH period AS (
        SELECT p.FiscalYear, p.StartDate, p.EndDate FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    opening AS (
        SELECT d.RNObject,
               sum(CASE WHEN d.DIndexDocument <= 1080 THEN 1 ELSE -1 END * coalesce(d.PriValue, 0)) AS Quantity,
               sum(CASE WHEN d.DIndexDocument <= 1080 THEN 1 ELSE -1 END
                   * coalesce((SELECT sum(k.Tot) FROM dbo.Tbl_Clr_CardexObject k
                                WHERE k.Company = d.Company AND k.RefDRecNo = d.DRecNo
                                  AND k.IndexDocument = d.DIndexDocument), 0)) AS Amount
          FROM period pe
          JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = p_company AND d.DIndexDocument BETWEEN 1001 AND 1160
               AND d.DDocumentDate >= pe.FiscalYear
               AND (d.DDocumentDate < pe.StartDate OR d.DIndexDocument = 1001)
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
         WHERE o.CodeObject LIKE '5%'
         GROUP BY d.RNObject),
    consumed AS (
        SELECT i.RNObject, sum(CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(i.PriValue, 0)) AS Quantity
          FROM period pe
          JOIN dbo.Tbl_Clr_DetailDocument r ON r.Company = p_company AND r.DIndexDocument IN (1004, 1005)
               AND r.DDocumentDate BETWEEN pe.StartDate AND pe.EndDate
          JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = r.Company AND i.RecNoAdvert = r.DRecNo
               AND i.IndexAdvert = r.DIndexDocument AND i.DIndexDocument IN (1121, 1041)
         GROUP BY i.RNObject)
    SELECT o.RecNo, o.CodeObject, o.NameObject, f.Quantity, c.Quantity, x.Taken,
           coalesce(round(f.Amount / nullif(f.Quantity, 0), 3), 0), round(x.Taken * coalesce(f.Amount / nullif(f.Quantity, 0), 0), 0)
      FROM opening f
      JOIN consumed c ON c.RNObject = f.RNObject AND c.Quantity > 0
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = f.RNObject
      CROSS JOIN LATERAL (SELECT greatest(least(c.Quantity, f.Quantity), 0) AS Taken) x
     ORDER BY o.CodeObject;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_CircuitCostBeginning(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_CircuitCostBeginning IS
    'Semi-finished items consumed in a period out of their opening stock. Called by TForm_Cos_CircuitCostBeginning and the total cost report.';
