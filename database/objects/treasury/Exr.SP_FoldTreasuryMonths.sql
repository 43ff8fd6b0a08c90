-- Adds the committed differences of a company's treasury month sums into them and drops the sums that came
-- to nothing. One fold per company at a time; a fold that finds another running leaves its work to it.
-- Writers are never held up: they only append. Called by the overview's readers before they read.
CREATE OR REPLACE FUNCTION Exr.SP_FoldTreasuryMonths(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT pg_try_advisory_xact_lock(p_company, hashtext('exr.tbl_treasurymonth')) THEN
        RETURN;
    END IF;
    WITH gone AS (DELETE FROM Exr.Tbl_TreasuryMonthDelta x WHERE x.Company = p_company RETURNING x.*)
    INSERT INTO Exr.Tbl_TreasuryMonth AS b
    SELECT g.Company, g.Month, g.Grp, g.ObjKind, g.ObjId, g.Valuta, g.CashId, g.BankId, g.ByAccounting, g.Accounting,
           g.NumSign, g.RialSign, sum(g.Num), sum(g.Rial), sum(g.Moves)
      FROM gone g
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12
    ON CONFLICT (Company, Month, Grp, ObjKind, ObjId, Valuta, CashId, BankId, ByAccounting, Accounting, NumSign,
                 RialSign) DO UPDATE
       SET Num = b.Num + EXCLUDED.Num, Rial = b.Rial + EXCLUDED.Rial, Moves = b.Moves + EXCLUDED.Moves;
    DELETE FROM Exr.Tbl_TreasuryMonth b WHERE b.Company = p_company AND b.Moves = 0;
END $$;

REVOKE ALL ON FUNCTION Exr.SP_FoldTreasuryMonths(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_FoldTreasuryMonths IS
    'Folds the committed differences of a company''s treasury month sums into them. Called by Exr.SP_Perusal before it reads.';
