-- The account review's sums per Moein and item of the level, before the period and inside it, read from the
-- kept balances for the whole months of a period given by dates and from the lines only for the months the
-- period cuts (its first month when it starts after the first, its last when it ends before the last): the
-- same sums as dbo.Fun_Acc_PerusalLines gives, under the same rules and restrictions. At the chart's levels
-- (item null) and the branch level (the branch, none left out) from the Moeins' balances; at the
-- detail-account, cost-centre and project levels from the detail balances, p_items restricting the level's
-- items. A line counts at the detail-account level under its first detail reference, in the detail
-- balances under each: the few lines with more than one are moved to the first
-- (Acc.Fun_Acc_FirstDetailMoves). p_by_moein false gives the sums per item alone (RNMoein null), for a
-- review no Moein decides. For the reviews whose filters the balances keep: states, species, branches,
-- Moeins, openings, closings and the close-account voucher; the caller reads the lines for any other.
DROP FUNCTION IF EXISTS Acc.Fun_Acc_PerusalSums(integer, integer, varchar, varchar, varchar, integer[], integer[],
                                                boolean, boolean, boolean, boolean, integer[], integer[]);
DROP FUNCTION IF EXISTS Acc.Fun_Acc_PerusalSums(integer, integer, varchar, varchar, varchar, integer[], integer[],
                                                boolean, boolean, boolean, boolean, integer[], integer[], text,
                                                integer[]);
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_PerusalSums(
    p_company integer,
    p_user integer,
    p_start_date varchar,
    p_end_date varchar,
    p_first_year varchar,
    p_moeins integer[],
    p_arms integer[],
    p_openings boolean,
    p_closings boolean,
    p_close_account boolean,
    p_start_balance boolean,
    p_states integer[],
    p_species integer[],
    p_level text,
    p_items integer[],
    p_by_moein boolean DEFAULT true)
RETURNS TABLE (RNMoein integer, Item integer, Before boolean, D numeric, C numeric, VD numeric, VC numeric)
-- The cut months' lines are few: found through the voucher dates, then each voucher's lines by index.
-- Compiling the plan (JIT) would cost more than these reads.
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET enable_nestloop = on SET jit = off AS $$
DECLARE
    v_first varchar := left(p_start_date, 7);
    v_last varchar := left(p_end_date, 7);
    v_cut_first boolean;
    v_cut_last boolean;
    -- The detail balances' kinds that hold the level's items (Acc.Fun_Acc_AccountDetails).
    -- The detail-account level's are every kind but cost centres and projects.
    v_kinds smallint[] := CASE p_level WHEN 'CostCenter' THEN '{4}' WHEN 'Project' THEN '{5}'
                                       WHEN 'Formal' THEN '{1,2,3,6,7,9,10,11,12,13}' END;
BEGIN
    IF p_level NOT IN ('Group', 'Total', 'Moein', 'Arm') AND v_kinds IS NULL THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    -- The first six months have 31 days, the others 30 at the most.
    v_cut_last := p_end_date < v_last || CASE WHEN right(v_last, 2) <= '06' THEN '/31' ELSE '/30' END;
    v_cut_first := right(p_start_date, 2) <> '01' OR v_first = v_last AND v_cut_last;
    -- A one-shot statement: the arguments are constants to the planner, the balances the level does not
    -- read fold out, and so do the switches that are off in the shared line rules.
    RETURN QUERY EXECUTE $q$
    SELECT CASE WHEN $21 THEN k.RNMoein END, k.Item, k.Before, sum(k.D), sum(k.C), sum(k.VD), sum(k.VC)
      FROM (SELECT b.RNMoein, b.Item, p.Before, b.Debtor AS D, b.Creditor AS C, b.VDebtor AS VD,
                   b.VCreditor AS VC, b.Lines
              -- The folded balances and the differences not folded yet, as they stand: sums add up
              -- without first merging them per key (Acc.Fun_Acc_KeptBalances), which costs more than the
              -- review's own sums where a detail account has a row for almost every line. Months and years
              -- are compared byte by byte ("yyyy/mm" sorts so), not by the database's collation.
              FROM (SELECT m.RNMoein, CASE WHEN $19 = 'Arm' THEN m.RNArm END AS Item,
                           m.FiscalYear COLLATE "C" AS FiscalYear, m.Month COLLATE "C" AS Month, m.RNArm,
                           m.CodeDocumentSpecies, m.DocumentStateNo, m.Debtor, m.Creditor, m.VDebtor, m.VCreditor,
                           m.Lines
                      FROM Acc.Tbl_MonthBalance m
                     WHERE m.Company = $1 AND $18 IS NULL AND ($19 <> 'Arm' OR m.RNArm <> 0)
                    UNION ALL
                    SELECT m.RNMoein, CASE WHEN $19 = 'Arm' THEN m.RNArm END, m.FiscalYear COLLATE "C",
                           m.Month COLLATE "C", m.RNArm, m.CodeDocumentSpecies, m.DocumentStateNo, m.Debtor,
                           m.Creditor, m.VDebtor, m.VCreditor, m.Lines
                      FROM Acc.Tbl_MonthBalanceDelta m
                     WHERE m.Company = $1 AND $18 IS NULL AND ($19 <> 'Arm' OR m.RNArm <> 0)
                    UNION ALL
                    SELECT x.RNMoein, x.RNDetail, x.FiscalYear COLLATE "C", x.Month COLLATE "C", x.RNArm,
                           x.CodeDocumentSpecies, x.DocumentStateNo, x.Debtor, x.Creditor, x.VDebtor, x.VCreditor,
                           x.Lines
                      FROM Acc.Tbl_MonthDetailBalance x
                     WHERE x.Company = $1 AND x.DetailKind = ANY ($18) AND ($20 IS NULL OR x.RNDetail = ANY ($20))
                    UNION ALL
                    SELECT x.RNMoein, x.RNDetail, x.FiscalYear COLLATE "C", x.Month COLLATE "C", x.RNArm,
                           x.CodeDocumentSpecies, x.DocumentStateNo, x.Debtor, x.Creditor, x.VDebtor, x.VCreditor,
                           x.Lines
                      FROM Acc.Tbl_MonthDetailBalanceDelta x
                     WHERE x.Company = $1 AND x.DetailKind = ANY ($18) AND ($20 IS NULL OR x.RNDetail = ANY ($20))
                    UNION ALL
                    -- The lines the detail balances count under another detail account than the review.
                    SELECT x.RNMoein, x.RNDetail, x.FiscalYear COLLATE "C", x.Month COLLATE "C", x.RNArm,
                           x.CodeDocumentSpecies, x.DocumentStateNo, x.Debtor, x.Creditor, x.VDebtor, x.VCreditor,
                           x.Lines
                      FROM Acc.Fun_Acc_FirstDetailMoves($1) x
                     WHERE $19 = 'Formal' AND ($20 IS NULL OR x.RNDetail = ANY ($20))) b
             CROSS JOIN LATERAL (
                    SELECT $11 AND (b.Month < $14 OR b.CodeDocumentSpecies = 103 AND b.FiscalYear = $5) AS Before,
                           b.Month >= $14 AND NOT (b.CodeDocumentSpecies = 103 AND b.FiscalYear = $5)
                               AND ($10 OR b.CodeDocumentSpecies <> 101) AS Inside) p
             WHERE b.Month <= $15 AND NOT (b.Month = $14 AND $16) AND NOT (b.Month = $15 AND $17)
               AND b.DocumentStateNo <> 1 AND b.CodeDocumentSpecies <> 200
               AND (p.Before OR p.Inside)
               AND ($9 OR b.CodeDocumentSpecies <> 102)
               AND ($8 OR b.CodeDocumentSpecies <> 103 OR b.FiscalYear = $5)
               AND ($12 IS NULL OR b.DocumentStateNo = ANY ($12))
               AND ($13 IS NULL OR b.CodeDocumentSpecies = ANY ($13))
               AND ($6 IS NULL OR b.RNMoein = ANY ($6))
               AND ($7 IS NULL OR b.RNArm = ANY ($7))
               AND ($2 IS NULL OR b.RNArm = 0
                    OR b.RNArm IN (SELECT a.RNArm FROM Tbl_Main_ArmUsers a
                                    WHERE a.Company = $1 AND a.UserID = $2 AND a.AccessReport = 1))
            UNION ALL
            SELECT l.RNMoein, l.Item, l.Before, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, 1
              FROM dbo.Fun_Acc_PerusalLines($1, $2, $19, true, $3, $4, NULL, $5, NULL, NULL, $6,
                                            CASE WHEN $19 = 'Formal' THEN $20 END,
                                            CASE WHEN $19 = 'CostCenter' THEN $20 END,
                                            CASE WHEN $19 = 'Project' THEN $20 END, NULL, $7, NULL, NULL, NULL, $8, $9,
                                            $10, $11, false, false, $12, $13, NULL, NULL) l
             WHERE $16 AND l.DocumentDate BETWEEN $14 || '/00' AND $14 || '/99'
                OR $17 AND l.DocumentDate BETWEEN $15 || '/00' AND $15 || '/99') k
     GROUP BY 1, 2, 3
    -- As the lines give them: no sums of no lines (a line moved to another detail account, or one added
    -- and taken out again before a fold).
    HAVING sum(k.Lines) <> 0
    $q$
    USING p_company, p_user, p_start_date, p_end_date, p_first_year, p_moeins, p_arms, p_openings, p_closings,
          p_close_account, p_start_balance, p_states, p_species, v_first, v_last, v_cut_first, v_cut_last,
          v_kinds, p_level, p_items, p_by_moein;
END $$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_PerusalSums FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_PerusalSums TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_PerusalSums IS
    'The account review''s sums per Moein and item of the level before and inside a period of dates, from the kept balances and the lines of the months the period cuts. Called by dbo.SP_Acc_AccountPerusal and dbo.SP_Acc_AccountCircuit.';
