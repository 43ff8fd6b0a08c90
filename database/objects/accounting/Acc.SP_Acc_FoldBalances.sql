-- Adds the committed differences (of the Moeins and of the detail accounts) of the session's company (any company for the installation role) into
-- its kept balances and drops the balances that came to nothing. One fold per company at a time; a fold
-- that finds another running leaves its work to it. Writers are never held up: they only append.
CREATE OR REPLACE FUNCTION Acc.SP_Acc_FoldBalances(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT pg_try_advisory_xact_lock(p_company, hashtext('acc.tbl_monthbalance')) THEN
        RETURN;
    END IF;
    WITH gone AS (DELETE FROM Acc.Tbl_MonthBalanceDelta x WHERE x.Company = p_company RETURNING x.*)
    INSERT INTO Acc.Tbl_MonthBalance AS b
    SELECT g.Company, g.FiscalYear, g.Month, g.RNMoein, g.RNArm, g.CodeDocumentSpecies, g.DocumentStateNo,
           sum(g.Debtor), sum(g.Creditor), sum(g.VDebtor), sum(g.VCreditor), sum(g.Lines), g.SystemDocument
      FROM gone g
     GROUP BY g.Company, g.FiscalYear, g.Month, g.RNMoein, g.RNArm, g.CodeDocumentSpecies, g.DocumentStateNo,
              g.SystemDocument
    ON CONFLICT (Company, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies, DocumentStateNo,
                 SystemDocument) DO UPDATE
       SET Debtor = b.Debtor + EXCLUDED.Debtor, Creditor = b.Creditor + EXCLUDED.Creditor,
           VDebtor = b.VDebtor + EXCLUDED.VDebtor, VCreditor = b.VCreditor + EXCLUDED.VCreditor,
           Lines = b.Lines + EXCLUDED.Lines;
    DELETE FROM Acc.Tbl_MonthBalance b WHERE b.Company = p_company AND b.Lines = 0;
    WITH gone AS (DELETE FROM Acc.Tbl_MonthDetailBalanceDelta x WHERE x.Company = p_company RETURNING x.*)
    INSERT INTO Acc.Tbl_MonthDetailBalance AS b
    SELECT g.Company, g.DetailKind, g.RNDetail, g.FiscalYear, g.Month, g.RNMoein, g.RNArm, g.CodeDocumentSpecies,
           g.DocumentStateNo, sum(g.Debtor), sum(g.Creditor), sum(g.VDebtor), sum(g.VCreditor), sum(g.Lines),
           g.SystemDocument
      FROM gone g
     GROUP BY g.Company, g.DetailKind, g.RNDetail, g.FiscalYear, g.Month, g.RNMoein, g.RNArm,
              g.CodeDocumentSpecies, g.DocumentStateNo, g.SystemDocument
    ON CONFLICT (Company, DetailKind, RNDetail, FiscalYear, Month, RNMoein, RNArm, CodeDocumentSpecies,
                 DocumentStateNo, SystemDocument) DO UPDATE
       SET Debtor = b.Debtor + EXCLUDED.Debtor, Creditor = b.Creditor + EXCLUDED.Creditor,
           VDebtor = b.VDebtor + EXCLUDED.VDebtor, VCreditor = b.VCreditor + EXCLUDED.VCreditor,
           Lines = b.Lines + EXCLUDED.Lines;
    DELETE FROM Acc.Tbl_MonthDetailBalance b WHERE b.Company = p_company AND b.Lines = 0;
END $$;

REVOKE ALL ON FUNCTION Acc.SP_Acc_FoldBalances(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_Acc_FoldBalances(integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_Acc_FoldBalances IS
    'Folds the committed differences of a company''s kept balances into them. Called by the readers of the kept balances before they read.';
