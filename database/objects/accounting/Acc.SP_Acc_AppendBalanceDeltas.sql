-- Appends the differences the signed lines of one statement make to the kept balances, of the Moeins and
-- of the detail accounts (Acc.Fun_Acc_AccountDetails), summed per key. Called by Acc.Trg_Acc_KeptBalances.
CREATE OR REPLACE FUNCTION Acc.SP_Acc_AppendBalanceDeltas(p_lines Acc.Typ_BalanceLine[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF cardinality(p_lines) = 0 THEN
        RETURN;
    END IF;
    INSERT INTO Acc.Tbl_MonthBalanceDelta
    SELECT l.Company, l.FiscalYear, l.Month, l.RNMoein, l.RNArm, l.CodeDocumentSpecies, l.DocumentStateNo,
           sum(l.Sign * l.Debtor), sum(l.Sign * l.Creditor), sum(l.Sign * l.VDebtor), sum(l.Sign * l.VCreditor),
           sum(l.Sign), l.SystemDocument
      FROM unnest(p_lines) l
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 13;
    INSERT INTO Acc.Tbl_MonthDetailBalanceDelta
    SELECT l.Company, x.DetailKind, x.RNDetail, l.FiscalYear, l.Month, l.RNMoein, l.RNArm, l.CodeDocumentSpecies,
           l.DocumentStateNo, sum(l.Sign * l.Debtor), sum(l.Sign * l.Creditor), sum(l.Sign * l.VDebtor),
           sum(l.Sign * l.VCreditor), sum(l.Sign), l.SystemDocument
      FROM unnest(p_lines) l
     CROSS JOIN LATERAL Acc.Fun_Acc_AccountDetails(l.RNOther, l.RNPersona, l.RNCompany, l.RNCostcenter,
                                                   l.RNProject, l.RNCredibility, l.RNAccountBank, l.RNCellar,
                                                   l.RNAsset, l.RNCash, l.RNSaleGroupObject,
                                                   l.RNSaleGroupCustomer) x
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 15;
END $$;

REVOKE ALL ON FUNCTION Acc.SP_Acc_AppendBalanceDeltas(Acc.Typ_BalanceLine[]) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_Acc_AppendBalanceDeltas IS
    'Appends a statement''s signed voucher lines to the differences of the kept Moein and detail balances. Called by Acc.Trg_Acc_KeptBalances.';
