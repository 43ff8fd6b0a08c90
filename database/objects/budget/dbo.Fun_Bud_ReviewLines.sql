-- The non-note budget voucher lines of the fiscal years p_years that the session's user sees
-- (dbo.Fun_Bud_DocumentVisible), each with its key at the review level p_level (Group, Total, Moein,
-- Formal, CostCenter, Project, Valuta, Arm, Period; null when the line has none), kept to the keys of the
-- non-empty arrays level by level. What the budget reviews sum; run by their definer functions only.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_ReviewLines(p_company integer, p_level text, p_years varchar[],
                                                   p_groups integer[], p_totals integer[], p_moeins integer[],
                                                   p_formals integer[], p_centres integer[], p_projects integer[],
                                                   p_valutas integer[], p_arms integer[])
RETURNS TABLE (Key integer, FiscalYear varchar, DocumentDate varchar, Debtor numeric, Creditor numeric,
               VDebtor numeric, VCreditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT CASE p_level WHEN 'Group' THEN t.RefGroup WHEN 'Total' THEN m.RefTotal WHEN 'Moein' THEN d.RNMoein
                        WHEN 'Formal' THEN x.Formal WHEN 'CostCenter' THEN d.RNCostCenter WHEN 'Project' THEN d.RNProject
                        WHEN 'Valuta' THEN d.RNValuta WHEN 'Arm' THEN nullif(x.Arm, 0) ELSE h.RNPeriod END,
           h.FiscalYear::varchar, h.DocumentDate::varchar, d.Debtor, d.Creditor, d.VDebtor, d.VCreditor
      FROM Tbl_Bud_HeadDocumentAccounting h
      JOIN Tbl_Bud_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      CROSS JOIN LATERAL (
          SELECT coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNAsset, d.RNCash,
                          d.RNCellar, d.RNSaleGroupObject, d.RNSaleGroupCustomer) AS Formal,
                 coalesce(nullif(d.DRNArm, 0), h.RNArm) AS Arm) x
     WHERE h.Company = p_company AND h.DocumentStateNo <> 1 AND h.FiscalYear = ANY (p_years)
       AND dbo.Fun_Bud_DocumentVisible(h.Company, h.RNArm, h.IssuantID)
       AND (coalesce(cardinality(p_groups), 0) = 0 OR t.RefGroup = ANY (p_groups))
       AND (coalesce(cardinality(p_totals), 0) = 0 OR m.RefTotal = ANY (p_totals))
       AND (coalesce(cardinality(p_moeins), 0) = 0 OR d.RNMoein = ANY (p_moeins))
       AND (coalesce(cardinality(p_formals), 0) = 0 OR x.Formal = ANY (p_formals))
       AND (coalesce(cardinality(p_centres), 0) = 0 OR d.RNCostCenter = ANY (p_centres))
       AND (coalesce(cardinality(p_projects), 0) = 0 OR d.RNProject = ANY (p_projects))
       AND (coalesce(cardinality(p_valutas), 0) = 0 OR d.RNValuta = ANY (p_valutas))
       AND (coalesce(cardinality(p_arms), 0) = 0 OR x.Arm = ANY (p_arms));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Bud_ReviewLines(integer, text, varchar[], integer[], integer[], integer[], integer[],
                                               integer[], integer[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Bud_ReviewLines IS
    'The budget lines a user sees with their key at a review level. Called by dbo.SP_Bud_AccountPerusal and dbo.SP_Bud_YearsPerusal.';
