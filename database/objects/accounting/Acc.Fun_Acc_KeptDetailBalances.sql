-- The kept detail balances of a company: the folded balances with the differences not folded yet, per
-- detail account, fiscal year, month, Moein, branch, species, state and system mark. Equal at every moment
-- to Acc.Fun_Acc_DetailBalancesFromLines.
DROP FUNCTION IF EXISTS Acc.Fun_Acc_KeptDetailBalances(integer);
CREATE FUNCTION Acc.Fun_Acc_KeptDetailBalances(p_company integer)
RETURNS TABLE (Company integer, DetailKind smallint, RNDetail integer, FiscalYear varchar, Month varchar,
               RNMoein integer, RNArm integer, CodeDocumentSpecies integer, DocumentStateNo smallint,
               Debtor numeric, Creditor numeric, VDebtor numeric, VCreditor numeric, Lines bigint,
               SystemDocument smallint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT k.Company, k.DetailKind, k.RNDetail, k.FiscalYear::varchar, k.Month::varchar, k.RNMoein, k.RNArm,
           k.CodeDocumentSpecies, k.DocumentStateNo, sum(k.Debtor), sum(k.Creditor), sum(k.VDebtor),
           sum(k.VCreditor), sum(k.Lines)::bigint, k.SystemDocument
      FROM (SELECT * FROM Acc.Tbl_MonthDetailBalance b WHERE b.Company = p_company
            UNION ALL
            SELECT * FROM Acc.Tbl_MonthDetailBalanceDelta x WHERE x.Company = p_company) k
     GROUP BY k.Company, k.DetailKind, k.RNDetail, k.FiscalYear, k.Month, k.RNMoein, k.RNArm,
              k.CodeDocumentSpecies, k.DocumentStateNo, k.SystemDocument
    HAVING sum(k.Lines) <> 0
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_KeptDetailBalances(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_KeptDetailBalances(integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_KeptDetailBalances IS
    'The kept balances of a company per detail account, fiscal year, month, Moein, branch, species and state (folded and not). Read by the tests.';
