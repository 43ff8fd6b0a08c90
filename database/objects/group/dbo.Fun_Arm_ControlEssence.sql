-- The balances the account nature check weighs over the group ledger: the lines of the company's group
-- (the company and its direct members) of a fiscal year that count (no notes, no corrections (200), no
-- closing voucher (102)), each in the company's own chart through its standard links
-- (dbo.Fun_Arm_StandardLines: a member's Moein, detail account, cost centre and project by RefMasterKey,
-- never by a bare key; a line whose Moein has no link has no nature here and is left out), summed per
-- Moein, detail account, cost centre and project as the accounting ledger's check sums its own. Only the
-- session's company, the vouchers its user sees.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_ControlEssence(p_company integer, p_fiscal_year varchar)
RETURNS TABLE (RNMoein integer, CodeFormal varchar, CodeCostCenter varchar, CodeProject varchar,
               RNFormal integer, RNCostcenter integer, RNProject integer, Balance numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    RETURN QUERY
    SELECT l.RNMoein, coalesce(f.CodeFormal, '')::varchar, coalesce(c.CodeCostCenter, '')::varchar,
           coalesce(p.CodeProject, '')::varchar, min(l.RNFormal), min(l.RNCostcenter), min(l.RNProject),
           sum(coalesce(l.Debtor, 0)) - sum(coalesce(l.Creditor, 0))
      FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscal_year, true) l
      JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = l.VoucherCompany AND h.RecNo = l.RefRecNo
      LEFT JOIN dbo.View_Acc_ListFormal f ON f.Company = p_company AND f.StateFormal = l.StateFormal
                                         AND f.RecNo = l.RNFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = l.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = l.RNProject
     WHERE l.RNMoein IS NOT NULL AND l.DocumentStateNo > 1 AND h.CodeDocumentSpecies NOT IN (102, 200)
     GROUP BY l.RNMoein, coalesce(f.CodeFormal, ''), coalesce(c.CodeCostCenter, ''), coalesce(p.CodeProject, '');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_ControlEssence(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_ControlEssence(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_ControlEssence IS
    'The group ledger''s balances of a year per standard Moein, detail account, cost centre and project, as the account nature check counts them. Read by dbo.Fun_Acc_ControlEssence for the group.';
