-- One level of the account review: per account of the level, the balance before the period, the period's
-- turnover and the balance at its end, each split into debit and credit, in rials and in currency amounts.
--
-- The lines are summed once, by (Moein, item of the level), in one pass over the lines of the qualifying
-- vouchers; the chart, the Moein restrictions and the names are applied to those sums, not to the lines,
-- so no plan walks the lines through an index per account. At the levels below the
-- Moein an item booked on several Moeins is added up before the sides are netted, so a debit of 100 under
-- one Moein and a credit of 30 under another show as a debit of 70.
--
-- Arguments are typed values: the level is one of Group, Total, Moein, Formal, CostCenter, Project,
-- Valuta, Arm, or a group of detail accounts, cost centres or projects (GroupFormal, GroupCostFormal,
-- GroupProject); each restriction is an array of record numbers (null for none). The filter is typed too:
-- voucher states, species, issuers and reference numbers as arrays. p_budget keeps the Moeins marked for
-- budget reports and, within them, the lines whose own budget mark is not cleared; p_payroll keeps the
-- vouchers posted by payroll. The period is given by
-- dates (p_by_date) or by voucher numbers within the fiscal year p_end_year. p_book_total gives instead the
-- legal-book turnover of the fiscal year p_start_year: one row per Kol of the legal journal, with only its
-- turnover, whatever the level. The user and the branches and
-- Moeins the user may report on come from the session; another company's vouchers are refused.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    boolean, boolean, integer[], integer[], integer[], integer[]);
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
    p_start_year varchar DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, NameEN varchar,
               StartDebtor numeric, StartCreditor numeric, PerusalDebtor numeric, PerusalCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, UnionDebtor numeric, UnionCreditor numeric,
               StartVDebtor numeric, StartVCreditor numeric, PerusalVDebtor numeric, PerusalVCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, UnionVDebtor numeric, UnionVCreditor numeric)
-- A nested loop over millions of lines is never the right plan here, whatever a young chart's statistics
-- say; the sums of a large year's detail accounts fit in memory.
-- Not stable: it folds the kept balances before it reads them.
-- Compiling its plans (JIT) costs more than a review of whole months takes.
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET enable_nestloop = off SET work_mem = '64MB' SET jit = off
AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_by_moein boolean;
    v_key text;
    v_names text;
    v_sums text;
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
                   NULL::numeric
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
    -- only by what the kept balances keep, is summed from them and the lines of the months it cuts; any
    -- other from the lines.
    IF Acc.Fun_Acc_ReviewFromBalances(p_by_date, p_level, p_formals, p_cost_centres, p_projects, p_valutas,
                                      p_group_formals, p_group_cost_formals, p_group_projects, p_budget, p_payroll,
                                      p_issuers, p_adverts) THEN
        IF NOT current_setting('transaction_read_only')::boolean THEN
            PERFORM Acc.SP_Acc_FoldBalances(p_company);
        END IF;
        v_sums := format('SELECT l.RNMoein, l.Item, l.Before, l.D, l.C, l.VD, l.VC'
                         ' FROM Acc.Fun_Acc_PerusalSums($1, $2, $5, $6, $8, $13, $18, $22, $23, $24, $25, $28, $29,'
                         ' $3, CASE $3 WHEN ''Formal'' THEN $14 WHEN ''CostCenter'' THEN $15'
                         ' WHEN ''Project'' THEN $16 END, %L) l', v_by_moein);
    ELSE
        v_sums := format(
            'SELECT %s AS RNMoein, l.Item, l.Before, sum(l.Debtor) AS D, sum(l.Creditor) AS C,'
            ' sum(l.VDebtor) AS VD, sum(l.VCreditor) AS VC'
            ' FROM Fun_Acc_PerusalLines($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $13, $14, $15, $16, $17, $18,'
            ' $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30, $31) l GROUP BY 1, 2, 3',
            CASE WHEN v_by_moein THEN 'l.RNMoein' ELSE 'NULL::integer' END);
    END IF;

    -- The account of a row and its names, per level; the (Moein, item) sums are joined to them.
    v_key := CASE p_level
        WHEN 'Group' THEN 'm.RefGroup' WHEN 'Total' THEN 'm.RefTotal' WHEN 'Moein' THEN 'm.RecNo' ELSE 's.Item' END;
    v_names := CASE p_level
        WHEN 'Group' THEN 'SELECT g.RecNo, g.CodeGroup::varchar, g.NameGroup::varchar, g.NameGroupEN::varchar'
                          ' FROM Tbl_Acc_DefineGroup g WHERE g.Company = $1'
        WHEN 'Total' THEN 'SELECT t.RecNo, t.CodeTotal::varchar, t.NameTotal::varchar, t.NameTotalEN::varchar'
                          ' FROM Tbl_Acc_DefineTotal t WHERE t.Company = $1'
        WHEN 'Moein' THEN 'SELECT m.RecNo, m.CodeMoein::varchar, m.NameMoein::varchar, m.NameMoeinEN::varchar'
                          ' FROM Tbl_Acc_DefineMoein m WHERE m.Company = $1'
        WHEN 'Formal' THEN 'SELECT f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar, f.NameFormalEN::varchar'
                           ' FROM View_Acc_ListFormal f WHERE f.Company = $1'
        WHEN 'CostCenter' THEN 'SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,'
                               ' c.NameCostCenterEN::varchar FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = $1'
        WHEN 'Project' THEN 'SELECT p.RecNo, p.CodeProject::varchar, p.NameProject::varchar, p.NameLatin::varchar'
                            ' FROM Tbl_Acc_DefineProject p WHERE p.Company = $1'
        WHEN 'Valuta' THEN 'SELECT v.RecNo, v.CodeFormal::varchar, v.NameValuta::varchar, v.NameLatin::varchar'
                           ' FROM Tbl_Acc_DefineValuta v WHERE v.Company = $1'
        WHEN 'Arm' THEN 'SELECT a.RecNo, a.CodeArm::varchar, a.NameArm::varchar, a.NameArm::varchar'
                        ' FROM Tbl_Main_DefineArm a WHERE a.Company = $1'
        ELSE 'SELECT g.RecNo, g.RecNo::varchar, Fun_Acc_Router(g.Company, g.Router), g.Name::varchar'
             ' FROM Tbl_Acc_DefineGroupFormal g WHERE g.Company = $1'
    END;

    -- Run as a one-shot statement, so the arguments are constants to the planner and the switches that are
    -- off fold out of the shared line rules.
    RETURN QUERY EXECUTE format($q$
        WITH sums AS (%1$s),
        folded AS (
            SELECT %2$s AS Key,
                   COALESCE(sum(s.D) FILTER (WHERE s.Before), 0) AS SD,
                   COALESCE(sum(s.C) FILTER (WHERE s.Before), 0) AS SC,
                   COALESCE(sum(s.D) FILTER (WHERE NOT s.Before), 0) AS PD,
                   COALESCE(sum(s.C) FILTER (WHERE NOT s.Before), 0) AS PC,
                   COALESCE(sum(s.VD) FILTER (WHERE s.Before), 0) AS SVD,
                   COALESCE(sum(s.VC) FILTER (WHERE s.Before), 0) AS SVC,
                   COALESCE(sum(s.VD) FILTER (WHERE NOT s.Before), 0) AS PVD,
                   COALESCE(sum(s.VC) FILTER (WHERE NOT s.Before), 0) AS PVC
              FROM sums s %3$s
             GROUP BY 1
        ),
        names (RecNo, Code, Name, NameEN) AS MATERIALIZED (%4$s),
        netted AS (
            SELECT f.Key,
                   greatest(f.SD - f.SC, 0) AS SD, greatest(f.SC - f.SD, 0) AS SC, f.PD, f.PC,
                   greatest(f.SVD - f.SVC, 0) AS SVD, greatest(f.SVC - f.SVD, 0) AS SVC, f.PVD, f.PVC
              FROM folded f
        )
        SELECT n.Key, a.Code, a.Name, COALESCE(NULLIF(a.NameEN, ''), a.Name)::varchar,
               n.SD, n.SC, n.PD, n.PC,
               greatest(n.SD + n.PD - n.SC - n.PC, 0), greatest(n.SC + n.PC - n.SD - n.PD, 0),
               n.SD + n.PD, n.SC + n.PC,
               n.SVD, n.SVC, n.PVD, n.PVC,
               greatest(n.SVD + n.PVD - n.SVC - n.PVC, 0), greatest(n.SVC + n.PVC - n.SVD - n.PVD, 0),
               n.SVD + n.PVD, n.SVC + n.PVC
          FROM netted n
          LEFT JOIN names a ON a.RecNo = n.Key
         WHERE (n.PD <> 0 OR n.PC <> 0 OR n.SD <> 0 OR n.SC <> 0)
           AND (NOT $32 OR n.SD + n.PD <> n.SC + n.PC)
           AND (NOT $33 OR n.PD <> 0 OR n.PC <> 0)
         ORDER BY a.Code, n.Key
    $q$,
       v_sums, v_key,
       CASE WHEN v_by_moein
            THEN 'JOIN Fun_Acc_PerusalMoeins($1, $2, $3, $11, $12, $13, $14, $15, $16, $34, $35, $36, $26) m'
                 ' ON m.RecNo = s.RNMoein'
            ELSE '' END,
       v_names)
    USING p_company, v_user, p_level, p_by_date, p_start_date, p_end_date, p_end_year, v_first_year,
          p_start_no, p_end_no, p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects,
          p_valutas, p_arms, p_group_formals, p_group_cost_formals, p_group_projects, p_openings, p_closings,
          p_close_account, p_start_balance, p_budget, p_payroll, p_states, p_species, p_issuers, p_adverts,
          p_no_zero, p_turnover_only, p_balance_sheet, p_profit_loss, p_off_balance;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AccountPerusal FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AccountPerusal TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AccountPerusal IS
    'One level of the account review: start balance, turnover and end balance per account, in rials and currency. Called by the account review windows.';
