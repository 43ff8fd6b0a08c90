-- The finished cost of a giving centre's activities in a standard period over the products received
-- against them: per activity, its cost (the debits less credits of the period's vouchers on the centre and
-- activity, on profit-and-loss accounts with a cost-factor type, the allocations' vouchers included), and
-- per item received from production (kinds 1004, 1005) at the centre against the activity in the period,
-- its quantity; the unit price is the activity's cost over all it received, so the items of one activity
-- share its cost by quantity. The driver type chooses the items: 0 finished products (codes not beginning
-- with "5"), 1 and 12 semi-finished items (codes beginning with "5"), any other all. An activity with cost
-- but no receipt comes with no item, a receipt of an activity without cost with no cost. Reads with the
-- caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ValueCellarAndPrice(p_company integer, p_period integer, p_centre integer,
                                                           p_type integer)
RETURNS TABLE (RNObject integer, CodeObject varchar, NameObject varchar, RNProject integer, CodeProject varchar,
               NameProject varchar, Value numeric, Debtor numeric, reat numeric)
LANGUAGE sql STABLE AS $$
    WITH period AS (
        SELECT p.StartDate, p.EndDate FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    costs AS (
        SELECT d.RNProject, sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)) AS Debtor
          FROM period p
          JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = p_company
               AND h.DocumentDate BETWEEN p.StartDate AND p.EndDate
          JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
         WHERE d.RNCostcenter = p_centre AND d.RNProject IS NOT NULL AND m.RNMoeinType IS NOT NULL
           AND g.TypeAccount = 1 AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200
         GROUP BY d.RNProject
        HAVING round(sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)), 0) <> 0),
    received AS (
        SELECT r.RNObject, r.RNDProject AS RNProject, sum(coalesce(r.Value, r.PriValue)) AS Value
          FROM period p
          JOIN dbo.Tbl_Clr_DetailDocument r ON r.Company = p_company AND r.DIndexDocument IN (1004, 1005)
               AND r.DDocumentDate COLLATE "C" >= p.StartDate AND r.DDocumentDate COLLATE "C" <= p.EndDate
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
         WHERE r.RNDCostCenter = p_centre AND r.RNDProject IS NOT NULL
           AND CASE p_type WHEN 0 THEN o.CodeObject NOT LIKE '5%' WHEN 1 THEN o.CodeObject LIKE '5%'
                           WHEN 12 THEN o.CodeObject LIKE '5%' ELSE true END
         GROUP BY r.RNObject, r.RNDProject),
    joined AS (
        SELECT r.RNObject, coalesce(r.RNProject, c.RNProject) AS RNProject, r.Value, c.Debtor,
               sum(r.Value) OVER (PARTITION BY coalesce(r.RNProject, c.RNProject)) AS Received
          FROM received r FULL JOIN costs c ON c.RNProject = r.RNProject)
    SELECT j.RNObject, o.CodeObject, o.NameObject, j.RNProject, a.CodeProject, a.NameProject, j.Value, j.Debtor,
           round(j.Debtor / nullif(j.Received, 0), 3)
      FROM joined j
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = j.RNObject
      LEFT JOIN dbo.Tbl_Acc_DefineProject a ON a.Company = p_company AND a.RecNo = j.RNProject
     ORDER BY a.CodeProject, o.CodeObject;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ValueCellarAndPrice(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ValueCellarAndPrice IS
    'A giving centre''s activity costs of a period over the products received against them. Called by TForm_Cos_SetCellarPrice and dbo.SP_Cos_SetCellarPriceOfCentre.';
