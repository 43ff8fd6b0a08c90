-- The actual cost of a standard period by cost-factor type, per cost centre and activity: the debits less
-- credits of the period's vouchers (notes and classification corrections left out) on the accounts whose
-- behaviour at the centre in the period names one of the types asked (p_types; none gives no rows), with
-- the quantity the centre received from production against the activity in the period (1004, 1005), in
-- the items' main unit, or their second unit with p_secondary. One row per centre, activity and type.
-- Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_CostOfGoods(p_company integer, p_period integer, p_types integer[],
                                                   p_secondary boolean DEFAULT false)
RETURNS TABLE (RNCostCenter integer, CodeCostCenter varchar, NameCostCenter varchar, RNProject integer,
               CodeProject varchar, NameProject varchar, RNMoeinType integer, TypeName varchar, Amount numeric,
               Quantity numeric)
LANGUAGE sql STABLE AS $$
    WITH period AS (
        SELECT p.StartDate, p.EndDate FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    booked AS (
        SELECT d.RNCostcenter, coalesce(d.RNProject, 0) AS RNProject, b.RNMoeinType,
               sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)) AS Amount
          FROM period p
          JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = p_company
               AND h.DocumentDate BETWEEN p.StartDate AND p.EndDate
          JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN LATERAL (SELECT f.RNMoeinType FROM dbo.Tbl_Cos_CostFactorsBehavior f
                         WHERE f.Company = d.Company AND f.RNPeriod = p_period AND f.RNStation = d.RNCostcenter
                           AND f.RNMoein = d.RNMoein AND f.RNMoeinType = ANY (p_types)
                         ORDER BY f.Id LIMIT 1) b ON true
         WHERE h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200 AND d.RNCostcenter IS NOT NULL
         GROUP BY d.RNCostcenter, coalesce(d.RNProject, 0), b.RNMoeinType),
    received AS (
        SELECT r.RNDCostCenter AS RNCostCenter, coalesce(r.RNDProject, 0) AS RNProject,
               sum(CASE WHEN p_secondary THEN coalesce(r.ForValue, 0) ELSE coalesce(r.PriValue, r.Value, 0) END)
                   AS Quantity
          FROM period p
          JOIN dbo.Tbl_Clr_DetailDocument r ON r.Company = p_company AND r.DIndexDocument IN (1004, 1005)
               AND r.DDocumentDate BETWEEN p.StartDate AND p.EndDate
         GROUP BY r.RNDCostCenter, coalesce(r.RNDProject, 0))
    SELECT b.RNCostcenter, c.CodeCostCenter, c.NameCostCenter, nullif(b.RNProject, 0), j.CodeProject, j.NameProject,
           b.RNMoeinType, t.TypeName, b.Amount, coalesce(r.Quantity, 0)
      FROM booked b
      JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = b.RNCostcenter
      JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = p_company AND t.RecNo = b.RNMoeinType
      LEFT JOIN dbo.Tbl_Acc_DefineProject j ON j.Company = p_company AND j.RecNo = b.RNProject
      LEFT JOIN received r ON r.RNCostCenter = b.RNCostcenter AND r.RNProject = b.RNProject
     ORDER BY c.CodeCostCenter, j.CodeProject NULLS FIRST, t.RecNo;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_CostOfGoods(integer, integer, integer[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_CostOfGoods IS
    'A period''s actual cost by cost-factor type per cost centre and activity. Called by TForm_Cos_ReportCost.';
