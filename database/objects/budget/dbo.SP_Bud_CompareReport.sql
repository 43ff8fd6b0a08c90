-- The amounts of the quantity and amount report: the budget against the ledger per fiscal year and per
-- combination of the fields p_fields the user ticked (the amount-only kind's fields of Tbl_Bud_ReportField:
-- Name, the period's name, CodeGroup, NameGroup, CodeTotal, NameTotal, CodeMoein, NameMoein, CodeCostCenter,
-- NameCostCenter, CodeProject, NameProject, CodeArm, NameArm, NameDocumentSpecies), one row per year and combination (Fields, the field values by
-- name): the approved and amendment budget (the non-note budget voucher lines the user sees, by their budget
-- kind) and the actual amounts (the non-note accounting voucher lines the user sees, each in the standard
-- periods its date lies in), debit and credit, each in whole rials. A combination matches across the two
-- ledgers by the values of its fields (codes and names as each chart has them). The filter p_filter is
-- data, an array of {"field": name, "values": [text, ...]} each keeping the rows whose field (one of the
-- above, or FiscalYear, the year's name) is one of the values. Needs the reports' right (7124).
CREATE OR REPLACE FUNCTION dbo.SP_Bud_CompareReport(p_company integer, p_fields text[], p_filter jsonb)
RETURNS TABLE (FiscalYear varchar, Fields jsonb, ApprovedDebtor numeric, ApprovedCreditor numeric,
               AmendatoryDebtor numeric, AmendatoryCreditor numeric, ActualDebtor numeric, ActualCreditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_filter jsonb;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    v_filter := dbo.Fun_Bud_ReportRequest(0, p_fields, p_filter);
    RETURN QUERY
    WITH src AS (
        SELECT y.FiscalYear::text AS FiscalYear, p.Name::text AS Name, g.CodeGroup::text AS CodeGroup,
               g.NameGroup::text AS NameGroup, t.CodeTotal::text AS CodeTotal, t.NameTotal::text AS NameTotal,
               m.CodeMoein::text AS CodeMoein, m.NameMoein::text AS NameMoein,
               c.CodeCostCenter::text AS CodeCostCenter, c.NameCostCenter::text AS NameCostCenter,
               pr.CodeProject::text AS CodeProject, pr.NameProject::text AS NameProject, a.CodeArm::text AS CodeArm,
               a.NameArm::text AS NameArm, s.NameDocumentSpecies::text AS NameDocumentSpecies,
               CASE WHEN d.BudgetKind = 1 THEN 0 ELSE d.Debtor END AS AD, CASE WHEN d.BudgetKind = 1 THEN 0 ELSE d.Creditor END AS AC,
               CASE WHEN d.BudgetKind = 1 THEN d.Debtor ELSE 0 END AS ED, CASE WHEN d.BudgetKind = 1 THEN d.Creditor ELSE 0 END AS EC,
               0::numeric AS RD, 0::numeric AS RC
          FROM Tbl_Bud_HeadDocumentAccounting h
          JOIN Tbl_Bud_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
          JOIN Tbl_Main_DefineFiscalYear y ON y.Company = h.Company AND y.StartFiscalYear = h.FiscalYear
          LEFT JOIN Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = h.RNPeriod
          LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostCenter
          LEFT JOIN Tbl_Bud_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNProject
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = coalesce(nullif(d.DRNArm, 0), h.RNArm)
          LEFT JOIN Tbl_Bud_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
         WHERE h.Company = p_company AND h.DocumentStateNo <> 1
           AND dbo.Fun_Bud_DocumentVisible(h.Company, h.RNArm, h.IssuantID)
        UNION ALL
        SELECT y.FiscalYear, p.Name, g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, m.CodeMoein, m.NameMoein,
               c.CodeCostCenter, c.NameCostCenter, pr.CodeProject, pr.NameProject, a.CodeArm, a.NameArm,
               s.NameDocumentSpecies, 0, 0, 0, 0, d.Debtor, d.Creditor
          FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
          JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
          JOIN Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND h.DocumentDate COLLATE "C" >= p.StartDate COLLATE "C"
                                       AND h.DocumentDate COLLATE "C" <= p.EndDate COLLATE "C"
          JOIN Tbl_Main_DefineFiscalYear y ON y.Company = p.Company AND y.StartFiscalYear = p.FiscalYear
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter
          LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNProject
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = coalesce(nullif(d.DRNArm, 0), h.RNArm)
          LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
         WHERE h.Company = p_company AND h.DocumentStateNo <> 1
           AND dbo.Fun_Bud_LedgerLineVisible(p_company, coalesce(nullif(d.DRNArm, 0), h.RNArm), h.IssuantID)),
    kept AS (
        SELECT r.FiscalYear, dbo.Fun_Bud_ReportRow(to_jsonb(r), p_fields, v_filter) AS Fields,
               r.AD, r.AC, r.ED, r.EC, r.RD, r.RC
          FROM src r)
    SELECT k.FiscalYear::varchar, k.Fields, round(sum(k.AD)), round(sum(k.AC)), round(sum(k.ED)), round(sum(k.EC)),
           round(sum(k.RD)), round(sum(k.RC))
      FROM kept k
     WHERE k.Fields IS NOT NULL
     GROUP BY k.FiscalYear, k.Fields
     ORDER BY k.Fields::text, k.FiscalYear;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_CompareReport(integer, text[], jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_CompareReport(integer, text[], jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_CompareReport IS
    'The budget against the ledger per fiscal year and combination of the ticked fields, the filter as data. Called by the quantity and amount report.';
