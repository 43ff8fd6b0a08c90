-- One level of the account review: per account of the level, the balance before the period, the period's
-- turnover and the balance at its end, each split into debit and credit, in rials and in currency amounts.
--
-- The lines (or the kept balances) are summed once, by (Moein, item of the level), in one pass over those
-- of the qualifying vouchers; the chart, the Moein restrictions and the names are applied to those sums,
-- not to the lines, so no plan walks the lines through an index per account. At the levels below the
-- Moein an item booked on several Moeins is added up before the sides are netted, so a debit of 100 under
-- one Moein and a credit of 30 under another show as a debit of 70.
--
-- Arguments are typed values: the level is one of Group, Total, Moein, Formal, CostCenter, Project,
-- Valuta, Arm, or a group of detail accounts, cost centres or projects (GroupFormal, GroupCostFormal,
-- GroupProject); each restriction is an array of record numbers (null for none). The filter is typed too:
-- voucher states, species, issuers and reference numbers as arrays, the voucher's date, the lines'
-- follow-up date and number and a text of their description (dbo.Fun_Acc_PerusalLines); the reference
-- numbers are those of the fiscal year p_advert_year when it is given. p_budget keeps the Moeins marked for
-- budget reports and, within them, the lines whose own budget mark is not cleared; p_payroll keeps the
-- vouchers posted by payroll. The period is given by
-- dates (p_by_date) or by voucher numbers within the fiscal year p_end_year. p_book_total gives instead the
-- legal-book turnover of the fiscal year p_start_year: one row per Kol of the legal journal, with only its
-- turnover, whatever the level. The user and the branches and
-- Moeins the user may report on come from the session; another company's vouchers are refused.
-- The statements' classification adjustments (vouchers of species 200) are in no review of the ledger:
-- p_adjustments, for the statements' worksheet alone, gives those dated inside the period, under the same
-- restrictions and filter, in AdjustmentDebtor and AdjustmentCreditor (0 without it); the other columns
-- stay the books'. An account with adjustments alone is listed, and p_no_zero keeps it.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    boolean, boolean, integer[], integer[], integer[], integer[]);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar, varchar, varchar, varchar,
    varchar);
-- The adjustment columns changed the result, which a replace cannot do.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar, varchar, varchar, varchar,
    varchar, varchar);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AccountPerusal(
    p_company integer,
    p_level text,
    p_by_date boolean,
    p_start_date varchar DEFAULT NULL,
    p_end_date varchar DEFAULT NULL,
    p_end_year varchar DEFAULT NULL,
    p_start_no integer DEFAULT NULL,
    p_end_no integer DEFAULT NULL,
    p_groups integer[] DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL,
    p_formals integer[] DEFAULT NULL,
    p_cost_centres integer[] DEFAULT NULL,
    p_projects integer[] DEFAULT NULL,
    p_valutas integer[] DEFAULT NULL,
    p_arms integer[] DEFAULT NULL,
    p_no_zero boolean DEFAULT false,
    p_turnover_only boolean DEFAULT false,
    p_openings boolean DEFAULT false,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT false,
    p_balance_sheet boolean DEFAULT true,
    p_profit_loss boolean DEFAULT true,
    p_off_balance boolean DEFAULT true,
    p_start_balance boolean DEFAULT true,
    p_group_formals integer[] DEFAULT NULL,
    p_group_cost_formals integer[] DEFAULT NULL,
    p_group_projects integer[] DEFAULT NULL,
    p_budget boolean DEFAULT false,
    p_payroll boolean DEFAULT false,
    p_states integer[] DEFAULT NULL,
    p_species integer[] DEFAULT NULL,
    p_issuers integer[] DEFAULT NULL,
    p_adverts integer[] DEFAULT NULL,
    p_book_total boolean DEFAULT false,
    p_start_year varchar DEFAULT NULL,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_adjustments boolean DEFAULT false)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, NameEN varchar,
               StartDebtor numeric, StartCreditor numeric, PerusalDebtor numeric, PerusalCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, UnionDebtor numeric, UnionCreditor numeric,
               StartVDebtor numeric, StartVCreditor numeric, PerusalVDebtor numeric, PerusalVCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, UnionVDebtor numeric, UnionVCreditor numeric,
               AdjustmentDebtor numeric, AdjustmentCreditor numeric)
-- The sums of a large year's detail accounts fit in memory. The planner chooses its own plans: measured
-- over 100,000 vouchers (bench_accountperusal), the review with its former switches (no nested loops, no
-- sorts, one generic plan) ran a period's trial balance at 0.42-1.83 of the bare GROUP BY and whole months
-- in 9-154 ms, without them at 0.55-2.35 and in 8-154 ms: no level gained from them beyond the runs' spread.
-- Not stable: it folds the kept balances before it reads them.
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET work_mem = '64MB'
AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_by_moein boolean;
    v_from_balances boolean;
    v_whole boolean;
    -- The period's first and last months, worked out here once rather than for each balance.
    v_first varchar := left(p_start_date, 7);
    v_last varchar := left(p_end_date, 7);
BEGIN
    IF NOT v_installer AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_book_total THEN
        -- The Kol turnover of the legal journal, as the legal books print it.
        RETURN QUERY
            SELECT t.RecNo, t.CodeTotal::varchar, t.NameTotal::varchar,
                   COALESCE(NULLIF(t.NameTotalEN, ''), t.NameTotal)::varchar, NULL::numeric, NULL::numeric,
                   b.D, b.C, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,
                   NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,
                   NULL::numeric, NULL::numeric, NULL::numeric
              FROM (SELECT l.CodeTotal, sum(l.Debtor) AS D, sum(l.Creditor) AS C
                      FROM Fun_Acc_BookLegal(p_company, v_user, p_start_year, 2, 26, 1, 0) l
                     WHERE l.IndexKind = 1 AND COALESCE(l.DocumentNo, '') <> ''
                     GROUP BY 1) b
              JOIN Tbl_Acc_DefineTotal t ON t.Company = p_company AND t.CodeTotal = b.CodeTotal
             ORDER BY t.CodeTotal;
        RETURN;
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta',
                                          'Arm', 'GroupFormal', 'GroupCostFormal', 'GroupProject') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    -- The installation role sees every branch and detail; a user without a user row here sees no branch.
    v_user := CASE WHEN v_installer THEN NULL ELSE COALESCE(v_user, -1) END;

    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    -- Below the Moein the lines are summed per Moein only where a Moein decides what counts.
    v_by_moein := p_level IN ('Group', 'Total', 'Moein') OR p_groups IS NOT NULL OR p_totals IS NOT NULL
                  OR p_moeins IS NOT NULL OR NOT (p_balance_sheet AND p_profit_loss AND p_off_balance) OR p_budget
                  OR EXISTS (SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x
                              WHERE x.Company = p_company AND x.UserID = v_user);

    -- A period of dates at the chart's levels or the detail-account, cost-centre or project level, filtered
    -- only by what the kept balances keep, is summed from them, with the lines of the months it cuts; any
    -- other from the lines (dbo.Fun_Acc_ReviewSums).
    v_from_balances := Acc.Fun_Acc_ReviewFromBalances(p_by_date, p_level, p_formals, p_cost_centres, p_projects,
                                                      p_valutas, p_group_formals, p_group_cost_formals,
                                                      p_group_projects, p_budget, p_payroll, p_issuers, p_adverts)
                       AND p_document_date IS NULL AND p_date_detection IS NULL AND p_no_detection IS NULL
                       AND p_des IS NULL;
    IF v_from_balances AND NOT current_setting('transaction_read_only')::boolean THEN
        PERFORM Acc.SP_Acc_FoldBalances(p_company);
    END IF;
    -- Whole months at the chart's levels or the branch level read the Moeins' balances alone, through a
    -- plan kept for the session; the detail balances of the other levels are read through a plan made for
    -- the level's kinds and items (Acc.Fun_Acc_PerusalSums), as a plan for any level would scan them whole.
    -- The kept plan reads every branch, state and species (users' branches aside), so that none of those
    -- filters is asked of each balance; the Moeins are chosen by their sums (dbo.Fun_Acc_PerusalMoeins).
    v_whole := v_from_balances AND p_level IN ('Group', 'Total', 'Moein', 'Arm')
               AND p_arms IS NULL AND p_states IS NULL AND p_species IS NULL
               AND NOT EXISTS (SELECT 1 FROM Acc.Fun_Acc_PeriodCuts(p_start_date, p_end_date) c
                                WHERE c.CutFirst OR c.CutLast);

    -- The (Moein, item) sums are folded into the account of the row, per level, and joined to its names.
    RETURN QUERY
        WITH sums AS (
            SELECT s.RNMoein, s.Item,
                   COALESCE(sum(s.D) FILTER (WHERE s.Before AND NOT s.Adj), 0) AS SD,
                   COALESCE(sum(s.C) FILTER (WHERE s.Before AND NOT s.Adj), 0) AS SC,
                   COALESCE(sum(s.D) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PD,
                   COALESCE(sum(s.C) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PC,
                   COALESCE(sum(s.VD) FILTER (WHERE s.Before AND NOT s.Adj), 0) AS SVD,
                   COALESCE(sum(s.VC) FILTER (WHERE s.Before AND NOT s.Adj), 0) AS SVC,
                   COALESCE(sum(s.VD) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PVD,
                   COALESCE(sum(s.VC) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PVC,
                   COALESCE(sum(s.D) FILTER (WHERE s.Adj), 0) AS AD,
                   COALESCE(sum(s.C) FILTER (WHERE s.Adj), 0) AS AC
              -- Each row's side of the period's start is worked out once, not once per sum.
              FROM (SELECT CASE WHEN v_by_moein THEN b.RNMoein END AS RNMoein, b.Item, b.Before, b.Debtor AS D,
                           b.Creditor AS C, b.VDebtor AS VD, b.VCreditor AS VC, false AS Adj
                      FROM Acc.Fun_Acc_KeptBalanceRows(
                               p_company, v_user, p_level, v_first, v_last, false, false,
                               v_first_year, NULL, NULL, p_openings, p_closings, p_close_account,
                               p_start_balance, NULL, NULL, NULL) b
                     WHERE v_whole
                    UNION ALL
                    SELECT r.RNMoein, r.Item, r.Before, r.D, r.C, r.VD, r.VC, false
                      FROM Fun_Acc_ReviewSums(p_company, v_user, p_level, p_by_date, p_start_date, p_end_date,
                                              p_end_year, v_first_year, p_start_no, p_end_no, p_moeins, p_formals,
                                              p_cost_centres, p_projects, p_valutas, p_arms, p_group_formals,
                                              p_group_cost_formals, p_group_projects, p_openings, p_closings,
                                              p_close_account, p_start_balance, p_budget, p_payroll, p_states,
                                              p_species, p_issuers, p_adverts, v_by_moein, v_from_balances,
                                              p_document_date, p_date_detection, p_no_detection, p_des,
                                              p_advert_year) r
                     WHERE NOT v_whole
                    UNION ALL
                    -- The period's adjustments, from their few lines, none carried from before it.
                    SELECT r.RNMoein, r.Item, false, r.D, r.C, r.VD, r.VC, true
                      FROM Fun_Acc_ReviewSums(p_company, v_user, p_level, p_by_date, p_start_date, p_end_date,
                                              p_end_year, v_first_year, p_start_no, p_end_no, p_moeins, p_formals,
                                              p_cost_centres, p_projects, p_valutas, p_arms, p_group_formals,
                                              p_group_cost_formals, p_group_projects, false, false, false, false,
                                              p_budget, p_payroll, p_states, p_species, p_issuers, p_adverts,
                                              v_by_moein, false, p_document_date, p_date_detection,
                                              p_no_detection, p_des, p_advert_year, true) r
                     WHERE p_adjustments
                    OFFSET 0) s
             GROUP BY 1, 2
        ),
        folded AS (
            SELECT CASE p_level WHEN 'Group' THEN m.RefGroup WHEN 'Total' THEN m.RefTotal WHEN 'Moein' THEN m.RecNo
                                ELSE s.Item END AS Key,
                   sum(s.SD) AS SD, sum(s.SC) AS SC, sum(s.PD) AS PD, sum(s.PC) AS PC,
                   sum(s.SVD) AS SVD, sum(s.SVC) AS SVC, sum(s.PVD) AS PVD, sum(s.PVC) AS PVC,
                   sum(s.AD) AS AD, sum(s.AC) AS AC
              FROM sums s
              LEFT JOIN Fun_Acc_PerusalMoeins(p_company, v_user, p_level, p_groups, p_totals, p_moeins, p_formals,
                                              p_cost_centres, p_projects, p_balance_sheet, p_profit_loss,
                                              p_off_balance, p_budget) m ON m.RecNo = s.RNMoein
             WHERE NOT v_by_moein OR m.RecNo IS NOT NULL
             GROUP BY 1
        ),
        -- The balance before the period and at its end, each netted once: S and E are debit less credit.
        netted AS (
            SELECT f.Key, f.SD - f.SC AS S, f.SVD - f.SVC AS SV, f.PD, f.PC, f.PVD, f.PVC, f.AD, f.AC
              FROM folded f OFFSET 0
        ),
        ended AS (
            SELECT n.Key, n.S, n.SV, n.PD, n.PC, n.PVD, n.PVC, n.S + n.PD - n.PC AS E, n.SV + n.PVD - n.PVC AS EV,
                   n.AD, n.AC
              FROM netted n OFFSET 0
        ),
        names (RecNo, Code, Name, NameEN) AS (
            SELECT g.RecNo, g.CodeGroup::varchar, g.NameGroup::varchar, g.NameGroupEN::varchar
              FROM Tbl_Acc_DefineGroup g WHERE p_level = 'Group' AND g.Company = p_company
            UNION ALL
            SELECT t.RecNo, t.CodeTotal::varchar, t.NameTotal::varchar, t.NameTotalEN::varchar
              FROM Tbl_Acc_DefineTotal t WHERE p_level = 'Total' AND t.Company = p_company
            UNION ALL
            SELECT m.RecNo, m.CodeMoein::varchar, m.NameMoein::varchar, m.NameMoeinEN::varchar
              FROM Tbl_Acc_DefineMoein m WHERE p_level = 'Moein' AND m.Company = p_company
            UNION ALL
            SELECT f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar, f.NameFormalEN::varchar
              FROM View_Acc_ListFormal f WHERE p_level = 'Formal' AND f.Company = p_company
            UNION ALL
            SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, c.NameCostCenterEN::varchar
              FROM Tbl_Acc_DefineCostCenter c WHERE p_level = 'CostCenter' AND c.Company = p_company
            UNION ALL
            SELECT p.RecNo, p.CodeProject::varchar, p.NameProject::varchar, p.NameLatin::varchar
              FROM Tbl_Acc_DefineProject p WHERE p_level = 'Project' AND p.Company = p_company
            UNION ALL
            SELECT v.RecNo, v.CodeFormal::varchar, v.NameValuta::varchar, v.NameLatin::varchar
              FROM Tbl_Acc_DefineValuta v WHERE p_level = 'Valuta' AND v.Company = p_company
            UNION ALL
            SELECT a.RecNo, a.CodeArm::varchar, a.NameArm::varchar, a.NameArm::varchar
              FROM Tbl_Main_DefineArm a WHERE p_level = 'Arm' AND a.Company = p_company
            UNION ALL
            SELECT g.RecNo, g.RecNo::varchar, Fun_Acc_Router(g.Company, g.Router), g.Name::varchar
              FROM Tbl_Acc_DefineGroupFormal g
             WHERE p_level IN ('GroupFormal', 'GroupCostFormal', 'GroupProject') AND g.Company = p_company
        )
        SELECT e.Key, a.Code, a.Name, COALESCE(NULLIF(a.NameEN, ''), a.Name)::varchar,
               greatest(e.S, 0), greatest(-e.S, 0), e.PD, e.PC, greatest(e.E, 0), greatest(-e.E, 0),
               greatest(e.S, 0) + e.PD, greatest(-e.S, 0) + e.PC,
               greatest(e.SV, 0), greatest(-e.SV, 0), e.PVD, e.PVC, greatest(e.EV, 0), greatest(-e.EV, 0),
               greatest(e.SV, 0) + e.PVD, greatest(-e.SV, 0) + e.PVC, e.AD, e.AC
          FROM ended e
          LEFT JOIN names a ON a.RecNo = e.Key
         WHERE (e.PD <> 0 OR e.PC <> 0 OR e.S <> 0 OR e.AD <> 0 OR e.AC <> 0)
           AND (NOT p_no_zero OR e.E <> 0 OR e.AD <> 0 OR e.AC <> 0)
           AND (NOT p_turnover_only OR e.PD <> 0 OR e.PC <> 0)
         ORDER BY a.Code, e.Key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AccountPerusal FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AccountPerusal TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AccountPerusal IS
    'One level of the account review: start balance, turnover and end balance per account, in rials and currency. Called by the account review windows.';
