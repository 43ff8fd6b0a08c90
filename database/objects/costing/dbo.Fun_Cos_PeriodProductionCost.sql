-- The production cost of a standard period in one line, from the actual figures: the raw materials (codes
-- beginning with "2") and semi-finished items ("5") issued against the period's receipts from production,
-- each net of its returns, at their stock-card value; the rate sheets' actual wage and overhead costs and
-- the absorbed overhead of the station products; and the semi-finished items consumed out of the opening
-- stock (per item the smaller of its consumed and its opening quantity, at the opening cost of one unit;
-- no opening quantity, no opening cost). The total is every part but the semi-finished made in the period,
-- the absorbed overhead included. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_PeriodProductionCost(p_company integer, p_period integer,
                                                            OUT direct_material numeric, OUT wage numeric,
                                                            OUT overhead numeric, OUT absorbed numeric,
                                                            OUT semi_consumed numeric, OUT semi_opening numeric,
                                                            OUT total numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_period record;
BEGIN
    SELECT p.StartDate, p.EndDate, p.FiscalYear INTO v_period FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    SELECT coalesce(sum(s.WageCost), 0), coalesce(sum(s.OverCost), 0),
           coalesce(sum(s.Produced * s.ActualAbsorption), 0)
      INTO wage, overhead, absorbed
      FROM dbo.Fun_Cos_ProductCostSources(p_company, p_period, 0) s;
    WITH used AS (
        SELECT o.CodeObject, i.RNObject,
               CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(c.Tot, 0) AS Value,
               CASE WHEN i.DIndexDocument = 1041 THEN -1 ELSE 1 END * coalesce(i.PriValue, 0) AS Quantity
          FROM dbo.Tbl_Clr_DetailDocument d
          JOIN dbo.Tbl_Clr_DetailDocument i ON i.Company = d.Company AND i.RecNoAdvert = d.DRecNo
                                           AND i.IndexAdvert = d.DIndexDocument AND i.DIndexDocument IN (1121, 1041)
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = i.Company AND o.RecNo = i.RNObject
          LEFT JOIN dbo.Tbl_Clr_CardexObject c ON c.Company = i.Company AND c.RefDRecNo = i.DRecNo
                                              AND c.IndexDocument = i.DIndexDocument
         WHERE d.Company = p_company AND d.DIndexDocument IN (1004, 1005)
           AND d.DDocumentDate BETWEEN v_period.StartDate AND v_period.EndDate),
    semi AS (
        SELECT u.RNObject, sum(u.Quantity) AS Quantity FROM used u WHERE u.CodeObject LIKE '5%' GROUP BY u.RNObject),
    opening AS (
        SELECT m.RNObject,
               sum(CASE WHEN m.DIndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END * coalesce(m.PriValue, 0))
                   AS Quantity,
               sum(CASE WHEN m.DIndexDocument BETWEEN 1001 AND 1080 THEN 1 ELSE -1 END * coalesce(c.Tot, 0)) AS Value
          FROM dbo.Tbl_Clr_DetailDocument m
          LEFT JOIN dbo.Tbl_Clr_CardexObject c ON c.Company = m.Company AND c.RefDRecNo = m.DRecNo
                                              AND c.IndexDocument = m.DIndexDocument
         WHERE m.Company = p_company AND m.RNObject IN (SELECT s.RNObject FROM semi s)
           AND m.DIndexDocument BETWEEN 1001 AND 1160 AND m.DDocumentDate >= v_period.FiscalYear
           AND (m.DDocumentDate < v_period.StartDate OR m.DIndexDocument = 1001)
         GROUP BY m.RNObject)
    SELECT coalesce((SELECT sum(u.Value) FROM used u WHERE u.CodeObject LIKE '2%'), 0),
           coalesce((SELECT sum(u.Value) FROM used u WHERE u.CodeObject LIKE '5%'), 0),
           coalesce((SELECT sum(least(s.Quantity, o.Quantity) * o.Value / o.Quantity)
                       FROM semi s JOIN opening o ON o.RNObject = s.RNObject
                      WHERE o.Quantity > 0 AND s.Quantity > 0), 0)
      INTO direct_material, semi_consumed, semi_opening;
    total := direct_material + wage + overhead + semi_opening + absorbed;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_PeriodProductionCost(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_PeriodProductionCost IS
    'A standard period''s production cost in one line by its parts. Called by dbo.SP_Cos_TempOperationManager (form code 23).';
