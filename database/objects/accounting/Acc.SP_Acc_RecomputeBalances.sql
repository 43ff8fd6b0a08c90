-- Makes the kept balances (of the Moeins and of the detail accounts) of a company (null for every company) again from its voucher lines, dropping its
-- unfolded differences. Run by the installation role (the balances' trigger file runs it when installed).
CREATE OR REPLACE FUNCTION Acc.SP_Acc_RecomputeBalances(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Writers and folds in flight finish first and new ones wait, so no difference is both counted in the
    -- lines read here and left behind in the deltas.
    LOCK TABLE Acc.Tbl_MonthBalanceDelta, Acc.Tbl_MonthDetailBalanceDelta IN SHARE MODE;
    DELETE FROM Acc.Tbl_MonthBalanceDelta x WHERE p_company IS NULL OR x.Company = p_company;
    DELETE FROM Acc.Tbl_MonthBalance b WHERE p_company IS NULL OR b.Company = p_company;
    INSERT INTO Acc.Tbl_MonthBalance
    SELECT * FROM Acc.Fun_Acc_BalancesFromLines(p_company);
    DELETE FROM Acc.Tbl_MonthDetailBalanceDelta x WHERE p_company IS NULL OR x.Company = p_company;
    DELETE FROM Acc.Tbl_MonthDetailBalance b WHERE p_company IS NULL OR b.Company = p_company;
    INSERT INTO Acc.Tbl_MonthDetailBalance
    SELECT * FROM Acc.Fun_Acc_DetailBalancesFromLines(p_company);
END $$;

REVOKE ALL ON FUNCTION Acc.SP_Acc_RecomputeBalances(integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.SP_Acc_RecomputeBalances IS
    'Recomputes the kept balances of a company (null: all) from the voucher lines. Run by the installation role.';
