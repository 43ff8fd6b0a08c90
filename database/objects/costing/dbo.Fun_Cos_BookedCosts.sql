-- A cost centre's booked cost per cost-factor account (and activity) from the fiscal year's start to the
-- end of a standard period, on accounts whose group is of the kind asked (0 balance sheet, 1 profit and
-- loss, 2 memorandum), not notes nor classification corrections. p_scope narrows the activities: 0 any,
-- 1 only p_project, 2 any but p_project, 3 any but p_project and only opening vouchers (species 103);
-- scopes 2 and 3 read a named account, which needs no cost-factor type.
-- The allocations' own vouchers count, so a cost already shared out is not shared again.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_BookedCosts(p_company integer, p_period integer, p_station integer,
                                                   p_typeaccount smallint, p_project integer, p_scope smallint)
RETURNS TABLE (RNMoein integer, RNMoeinType integer, RNProject integer, RNGroupProjectFormal integer,
               Cost numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.RNMoein, m.RNMoeinType, d.RNProject, max(d.RNGroupProjectFormal),
           sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0))
      FROM dbo.Tbl_Clr_StandardPeriod p
      JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = p.Company
           AND h.DocumentDate BETWEEN p.FiscalYear AND p.EndDate
      JOIN dbo.Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
      JOIN dbo.Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
     WHERE p.Company = p_company AND p.RecNo = p_period AND d.RNCostcenter = p_station
       AND (m.RNMoeinType IS NOT NULL OR p_scope >= 2) AND g.TypeAccount = p_typeaccount
       AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200
       AND CASE p_scope WHEN 1 THEN d.RNProject IS NOT DISTINCT FROM p_project
                        WHEN 2 THEN d.RNProject IS DISTINCT FROM p_project
                        WHEN 3 THEN d.RNProject IS DISTINCT FROM p_project AND h.CodeDocumentSpecies = 103
                        ELSE true END
     GROUP BY d.RNMoein, m.RNMoeinType, d.RNProject
    HAVING round(sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)), 0) <> 0
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_BookedCosts(integer, integer, integer, smallint, integer, smallint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_BookedCosts IS
    'A cost centre''s booked cost per cost-factor account and activity to a period''s end. Called by the department allocations.';
