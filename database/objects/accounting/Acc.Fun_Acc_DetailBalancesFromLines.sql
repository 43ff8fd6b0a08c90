-- The kept detail balances as the voucher lines give them now: the lines of every voucher of a company
-- (null for every company) under each detail account they name (Acc.Fun_Acc_AccountDetails), by fiscal
-- year, month, Moein, branch, species, state and system mark, as Acc.Fun_Acc_BalancesFromLines keys them.
-- What the kept detail balances must always equal.
DROP FUNCTION IF EXISTS Acc.Fun_Acc_DetailBalancesFromLines(integer);
CREATE FUNCTION Acc.Fun_Acc_DetailBalancesFromLines(p_company integer)
RETURNS TABLE (Company integer, DetailKind smallint, RNDetail integer, FiscalYear varchar, Month varchar,
               RNMoein integer, RNArm integer, CodeDocumentSpecies integer, DocumentStateNo smallint,
               Debtor numeric, Creditor numeric, VDebtor numeric, VCreditor numeric, Lines bigint,
               SystemDocument smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.Company, x.DetailKind, x.RNDetail, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''),
           coalesce(d.RNMoein, 0), coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0),
           coalesce(h.CodeDocumentSpecies, 0), h.DocumentStateNo, sum(d.Debtor), sum(d.Creditor), sum(d.VDebtor),
           sum(d.VCreditor), count(*), coalesce(h.SystemDocument, 0)::smallint
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     CROSS JOIN LATERAL Acc.Fun_Acc_AccountDetails(d.RNOther, d.RNPersona, d.RNCompany, d.RNCostcenter,
                                                   d.RNProject, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                                                   d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                                                   d.RNSaleGroupCustomer) x
     WHERE p_company IS NULL OR d.Company = p_company
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 15
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_DetailBalancesFromLines(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_Acc_DetailBalancesFromLines IS
    'The ledger''s balances per detail account summed from the voucher lines. Used by Acc.SP_Acc_RecomputeBalances and the tests of the kept balances.';
