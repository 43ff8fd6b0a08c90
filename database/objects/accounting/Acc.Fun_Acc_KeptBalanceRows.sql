-- The kept balances' rows that count in an account review or turnover of a period of dates, each marked as
-- before the period or inside it, with the item of the level: at the chart's levels (item null) and the
-- branch level (the branch, none left out) the Moeins' balances, at the detail-account, cost-centre and
-- project levels the detail balances of the level's kinds (p_items restricting the level's items). The
-- folded balances and the differences not folded yet come as they stand: sums add up without first merging
-- them per key. A line counts at the detail-account level under its first detail reference, in the detail
-- balances under each: the few lines with more than one are moved to the first
-- (Acc.Fun_Acc_FirstDetailMoves). The months the period cuts (p_cut_first, p_cut_last) are left to the
-- lines. The rules are those of dbo.Fun_Acc_PerusalLines for the filters the balances keep: states,
-- species, branches, Moeins, openings, closings and the close-account voucher.
--
-- A plain SQL function, inlined into the caller's query, so one text serves a one-shot statement (the
-- arguments constants, the parts a level does not read folded out) and a plan kept for the session (they
-- are then left out when it runs). Months and years are compared byte by byte ("yyyy/mm" sorts so), not by
-- the database's collation.
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_KeptBalanceRows(
    p_company integer,
    p_user integer,
    p_level text,
    p_first varchar,
    p_last varchar,
    p_cut_first boolean,
    p_cut_last boolean,
    p_first_year varchar,
    p_moeins integer[],
    p_arms integer[],
    p_openings boolean,
    p_closings boolean,
    p_close_account boolean,
    p_start_balance boolean,
    p_states integer[],
    p_species integer[],
    p_items integer[])
RETURNS TABLE (RNMoein integer, Item integer, Before boolean, Debtor numeric, Creditor numeric, VDebtor numeric,
               VCreditor numeric, Lines bigint)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT b.RNMoein, b.Item, p.Before, b.Debtor, b.Creditor, b.VDebtor, b.VCreditor, b.Lines
      FROM (SELECT m.RNMoein, CASE WHEN p_level = 'Arm' THEN m.RNArm END AS Item,
                   m.FiscalYear COLLATE "C" AS FiscalYear, m.Month COLLATE "C" AS Month, m.RNArm,
                   m.CodeDocumentSpecies, m.DocumentStateNo, m.Debtor, m.Creditor, m.VDebtor, m.VCreditor, m.Lines
              FROM (SELECT * FROM Acc.Tbl_MonthBalance UNION ALL SELECT * FROM Acc.Tbl_MonthBalanceDelta) m
             WHERE m.Company = p_company AND p_level IN ('Group', 'Total', 'Moein', 'Arm')
               AND (p_level <> 'Arm' OR m.RNArm <> 0)
            UNION ALL
            -- The detail balances' kinds that hold the level's items (Acc.Fun_Acc_AccountDetails): the
            -- detail-account level's are every kind but cost centres and projects.
            SELECT x.RNMoein, x.RNDetail, x.FiscalYear COLLATE "C", x.Month COLLATE "C", x.RNArm,
                   x.CodeDocumentSpecies, x.DocumentStateNo, x.Debtor, x.Creditor, x.VDebtor, x.VCreditor, x.Lines
              FROM (SELECT * FROM Acc.Tbl_MonthDetailBalance
                    UNION ALL
                    SELECT * FROM Acc.Tbl_MonthDetailBalanceDelta) x
             WHERE x.Company = p_company AND p_level IN ('Formal', 'CostCenter', 'Project')
               AND x.DetailKind = ANY (CASE p_level WHEN 'CostCenter' THEN '{4}'::smallint[]
                                                    WHEN 'Project' THEN '{5}'::smallint[]
                                                    WHEN 'Formal' THEN '{1,2,3,6,7,9,10,11,12,13}'::smallint[] END)
               AND (p_items IS NULL OR x.RNDetail = ANY (p_items))
            UNION ALL
            -- The lines the detail balances count under another detail account than the review.
            SELECT x.RNMoein, x.RNDetail, x.FiscalYear COLLATE "C", x.Month COLLATE "C", x.RNArm,
                   x.CodeDocumentSpecies, x.DocumentStateNo, x.Debtor, x.Creditor, x.VDebtor, x.VCreditor, x.Lines
              FROM Acc.Fun_Acc_FirstDetailMoves(p_company) x
             WHERE p_level = 'Formal' AND (p_items IS NULL OR x.RNDetail = ANY (p_items))) b
     CROSS JOIN LATERAL (
            SELECT p_start_balance AND (b.Month < p_first OR b.CodeDocumentSpecies = 103 AND b.FiscalYear = p_first_year)
                       AS Before,
                   b.Month >= p_first AND NOT (b.CodeDocumentSpecies = 103 AND b.FiscalYear = p_first_year)
                       AND (p_close_account OR b.CodeDocumentSpecies <> 101) AS Inside) p
     WHERE b.Month <= p_last AND NOT (b.Month = p_first AND p_cut_first) AND NOT (b.Month = p_last AND p_cut_last)
       AND b.DocumentStateNo <> 1 AND b.CodeDocumentSpecies <> 200
       AND (p.Before OR p.Inside)
       AND (p_closings OR b.CodeDocumentSpecies <> 102)
       AND (p_openings OR b.CodeDocumentSpecies <> 103 OR b.FiscalYear = p_first_year)
       AND (p_states IS NULL OR b.DocumentStateNo = ANY (p_states))
       AND (p_species IS NULL OR b.CodeDocumentSpecies = ANY (p_species))
       AND (p_moeins IS NULL OR b.RNMoein = ANY (p_moeins))
       AND (p_arms IS NULL OR b.RNArm = ANY (p_arms))
       -- A balance of a branch counts only for users who may report on that branch.
       AND (p_user IS NULL OR b.RNArm = 0
            OR b.RNArm IN (SELECT a.RNArm FROM dbo.Tbl_Main_ArmUsers a
                            WHERE a.Company = p_company AND a.UserID = p_user AND a.AccessReport = 1))
$$;

REVOKE ALL ON FUNCTION Acc.Fun_Acc_KeptBalanceRows FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Fun_Acc_KeptBalanceRows TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_Acc_KeptBalanceRows IS
    'The kept balances'' rows that count in an account review or turnover, before or inside the period, with the item of the level. Read by Acc.Fun_Acc_PerusalSums and dbo.SP_Acc_AccountPerusal.';
