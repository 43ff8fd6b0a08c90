-- The kept balances as the voucher lines give them now: the lines of every voucher of a company (null for
-- every company), by fiscal year, month of the voucher date, Moein, branch (the line's own, else the
-- voucher's, 0 for none), species (0 for none), state and system mark (0 for none). What the kept balances
-- must always equal.
DROP FUNCTION IF EXISTS Acc.Fun_Acc_BalancesFromLines(integer);
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_BalancesFromLines(p_company integer)
RETURNS TABLE (Company integer, FiscalYear varchar, Month varchar, RNMoein integer, RNArm integer,
               CodeDocumentSpecies integer, DocumentStateNo smallint, Debtor numeric, Creditor numeric,
               VDebtor numeric, VCreditor numeric, Lines bigint, SystemDocument smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.Company, coalesce(h.FiscalYear, ''), coalesce(left(h.DocumentDate, 7), ''), coalesce(d.RNMoein, 0),
           coalesce(nullif(d.DRNArm, 0), nullif(h.RNArm, 0), 0), coalesce(h.CodeDocumentSpecies, 0),
           h.DocumentStateNo, sum(d.Debtor), sum(d.Creditor), sum(d.VDebtor), sum(d.VCreditor), count(*),
           coalesce(h.SystemDocument, 0)::smallint
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE p_company IS NULL OR d.Company = p_company
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 13
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_BalancesFromLines(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_Acc_BalancesFromLines IS
    'The ledger''s balances by month, Moein, branch, species, state and system mark summed from the voucher lines. Used by Acc.SP_Acc_RecomputeBalances and the tests of the kept balances.';
