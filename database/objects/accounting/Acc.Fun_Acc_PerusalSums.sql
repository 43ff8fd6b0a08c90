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
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_first varchar := left(p_start_date, 7);
    v_last varchar := left(p_end_date, 7);
    v_cuts record := Acc.Fun_Acc_PeriodCuts(p_start_date, p_end_date);
BEGIN
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Arm', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    -- A one-shot statement: the arguments are constants to the planner, the balances the level does not
    -- read fold out, and so do the switches that are off in the shared line rules; the lines are read
    -- only when the period cuts a month.
    RETURN QUERY EXECUTE format($q$
    SELECT CASE WHEN $18 THEN k.RNMoein END, k.Item, k.Before, sum(k.D), sum(k.C), sum(k.VD), sum(k.VC)
      FROM (SELECT b.RNMoein, b.Item, b.Before, b.Debtor AS D, b.Creditor AS C, b.VDebtor AS VD,
                   b.VCreditor AS VC, b.Lines
              FROM Acc.Fun_Acc_KeptBalanceRows($1, $2, $16, $14, $15, $19, $20, $5, $6, $7, $8, $9, $10, $11,
                                               $12, $13, $17) b
            %s) k
     GROUP BY 1, 2, 3
    -- As the lines give them: no sums of no lines (a line moved to another detail account, or one added
    -- and taken out again before a fold).
    HAVING sum(k.Lines) <> 0
    $q$, CASE WHEN v_cuts.CutFirst OR v_cuts.CutLast THEN $l$
            UNION ALL
            SELECT l.RNMoein, l.Item, l.Before, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, 1
              FROM dbo.Fun_Acc_PerusalLines($1, $2, $16, true, $3, $4, NULL, $5, NULL, NULL, $6,
                                            CASE WHEN $16 = 'Formal' THEN $17 END,
                                            CASE WHEN $16 = 'CostCenter' THEN $17 END,
                                            CASE WHEN $16 = 'Project' THEN $17 END, NULL, $7, NULL, NULL, NULL, $8, $9,
                                            $10, $11, false, false, $12, $13, NULL, NULL) l
             WHERE $19 AND l.DocumentDate BETWEEN $14 || '/00' AND $14 || '/99'
                OR $20 AND l.DocumentDate BETWEEN $15 || '/00' AND $15 || '/99'$l$ ELSE '' END)
    USING p_company, p_user, p_start_date, p_end_date, p_first_year, p_moeins, p_arms, p_openings, p_closings,
          p_close_account, p_start_balance, p_states, p_species, v_first, v_last, p_level, p_items, p_by_moein,
          v_cuts.CutFirst, v_cuts.CutLast;
END $$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_PerusalSums FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_PerusalSums TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_PerusalSums IS
    'The account review''s sums per Moein and item of the level before and inside a period of dates, from the kept balances and the lines of the months the period cuts. Called by dbo.SP_Acc_AccountPerusal and dbo.SP_Acc_AccountCircuit.';
