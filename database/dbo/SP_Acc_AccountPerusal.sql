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
-- dates (p_by_date) or by voucher numbers within the fiscal year p_end_year. The user and the branches and
-- Moeins the user may report on come from the session; another company's vouchers are refused.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountPerusal(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean);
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
    p_adverts integer[] DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, NameEN varchar,
               StartDebtor numeric, StartCreditor numeric, PerusalDebtor numeric, PerusalCreditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, UnionDebtor numeric, UnionCreditor numeric,
               StartVDebtor numeric, StartVCreditor numeric, PerusalVDebtor numeric, PerusalVCreditor numeric,
               DebrisVDebtor numeric, DebrisVCreditor numeric, UnionVDebtor numeric, UnionVCreditor numeric)
-- A nested loop over millions of lines is never the right plan here, whatever a young chart's statistics
-- say; the sums of a large year's detail accounts fit in memory.
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET enable_nestloop = off SET work_mem = '64MB' AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_item text;
    v_item_needed boolean;
    v_by_moein boolean;
    v_period text;
    v_before text;
    v_inside text;
    v_where text := '';
    v_key text;
    v_names text;
BEGIN
    IF NOT v_installer AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;

    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    -- The item of a line at the levels below the Moein; its first present detail reference is its detail
    -- account, its own branch else the voucher's.
    v_item := CASE p_level
        WHEN 'Group' THEN 'NULL::integer' WHEN 'Total' THEN 'NULL::integer' WHEN 'Moein' THEN 'NULL::integer'
        WHEN 'Formal' THEN 'COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, '
                           'd.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)'
        WHEN 'CostCenter' THEN 'd.RNCostcenter'
        WHEN 'Project' THEN 'd.RNProject'
        WHEN 'Valuta' THEN 'd.RNValuta'
        WHEN 'Arm' THEN 'COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0))'
        WHEN 'GroupFormal' THEN 'd.RNGroupFormal'
        WHEN 'GroupCostFormal' THEN 'd.RNGroupCostFormal'
        WHEN 'GroupProject' THEN 'd.RNGroupProjectFormal'
    END;
    IF v_item IS NULL THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    v_item_needed := p_level NOT IN ('Group', 'Total', 'Moein');
    -- Below the Moein the lines are summed per Moein only where a Moein decides what counts.
    v_by_moein := NOT v_item_needed OR p_groups IS NOT NULL OR p_totals IS NOT NULL OR p_moeins IS NOT NULL
                  OR NOT (p_balance_sheet AND p_profit_loss AND p_off_balance) OR p_budget
                  OR EXISTS (SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x
                              WHERE x.Company = p_company AND x.UserID = v_user);

    IF p_by_date THEN
        v_period := 'h.DocumentDate <= $2';
        v_before := '(h.DocumentDate < $1 OR h.CodeDocumentSpecies = 103 AND h.FiscalYear = $4)';
        v_inside := '(h.DocumentDate >= $1 AND NOT (h.CodeDocumentSpecies = 103 AND h.FiscalYear = $4)'
                    ' AND ($5 OR h.CodeDocumentSpecies <> 101))';
    ELSE
        v_period := '(h.FiscalYear < $3 OR h.FiscalYear = $3 AND h.DocumentNo <= $7)';
        v_before := '(h.FiscalYear < $3 OR h.FiscalYear = $3 AND h.DocumentNo < $6)';
        v_inside := '(h.FiscalYear = $3 AND h.DocumentNo >= $6 AND ($5 OR h.CodeDocumentSpecies <> 101))';
    END IF;
    IF NOT p_start_balance THEN
        v_before := 'false';
    END IF;

    IF p_formals IS NOT NULL THEN
        v_where := v_where || ' AND COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank,'
                   ' d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) = ANY ($8)';
    END IF;
    IF p_cost_centres IS NOT NULL THEN v_where := v_where || ' AND d.RNCostcenter = ANY ($9)'; END IF;
    IF p_projects IS NOT NULL THEN v_where := v_where || ' AND d.RNProject = ANY ($10)'; END IF;
    IF p_valutas IS NOT NULL THEN v_where := v_where || ' AND d.RNValuta = ANY ($11)'; END IF;
    IF p_arms IS NOT NULL THEN
        v_where := v_where || ' AND COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) = ANY ($12)';
    END IF;
    IF p_group_formals IS NOT NULL THEN v_where := v_where || ' AND d.RNGroupFormal = ANY ($25)'; END IF;
    IF p_group_cost_formals IS NOT NULL THEN v_where := v_where || ' AND d.RNGroupCostFormal = ANY ($26)'; END IF;
    IF p_group_projects IS NOT NULL THEN v_where := v_where || ' AND d.RNGroupProjectFormal = ANY ($27)'; END IF;
    IF p_budget THEN v_where := v_where || ' AND COALESCE(d.BudgetReporting, 1) = 1'; END IF;
    IF v_item_needed THEN
        v_where := v_where || format(' AND %s IS NOT NULL', v_item);
    END IF;
    -- A line of a branch counts only for users who may report on that branch.
    IF NOT v_installer THEN
        v_where := v_where || ' AND (COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0 OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm)'
                   ' IN (SELECT a.RNArm FROM Tbl_Main_ArmUsers a WHERE a.Company = $13 AND a.UserID = $14'
                   ' AND a.AccessReport = 1))';
    END IF;

    -- The account of a row and its names, per level; the (Moein, item) sums are joined to them.
    v_key := CASE p_level
        WHEN 'Group' THEN 'm.RefGroup' WHEN 'Total' THEN 'm.RefTotal' WHEN 'Moein' THEN 'm.RecNo' ELSE 's.Item' END;
    v_names := CASE p_level
        WHEN 'Group' THEN 'SELECT g.RecNo, g.CodeGroup::varchar, g.NameGroup::varchar, g.NameGroupEN::varchar'
                          ' FROM Tbl_Acc_DefineGroup g WHERE g.Company = $13'
        WHEN 'Total' THEN 'SELECT t.RecNo, t.CodeTotal::varchar, t.NameTotal::varchar, t.NameTotalEN::varchar'
                          ' FROM Tbl_Acc_DefineTotal t WHERE t.Company = $13'
        WHEN 'Moein' THEN 'SELECT m.RecNo, m.CodeMoein::varchar, m.NameMoein::varchar, m.NameMoeinEN::varchar'
                          ' FROM Tbl_Acc_DefineMoein m WHERE m.Company = $13'
        WHEN 'Formal' THEN 'SELECT f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar, f.NameFormalEN::varchar'
                           ' FROM View_Acc_ListFormal f WHERE f.Company = $13'
        WHEN 'CostCenter' THEN 'SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,'
                               ' c.NameCostCenterEN::varchar FROM Tbl_Acc_DefineCostCenter c WHERE c.Company = $13'
        WHEN 'Project' THEN 'SELECT p.RecNo, p.CodeProject::varchar, p.NameProject::varchar, p.NameLatin::varchar'
                            ' FROM Tbl_Acc_DefineProject p WHERE p.Company = $13'
        WHEN 'Valuta' THEN 'SELECT v.RecNo, v.CodeFormal::varchar, v.NameValuta::varchar, v.NameLatin::varchar'
                           ' FROM Tbl_Acc_DefineValuta v WHERE v.Company = $13'
        WHEN 'Arm' THEN 'SELECT a.RecNo, a.CodeArm::varchar, a.NameArm::varchar, a.NameArm::varchar'
                        ' FROM Tbl_Main_DefineArm a WHERE a.Company = $13'
        ELSE 'SELECT g.RecNo, g.RecNo::varchar, Fun_Acc_Router(g.Company, g.Router), g.Name::varchar'
             ' FROM Tbl_Acc_DefineGroupFormal g WHERE g.Company = $13'
    END;

    RETURN QUERY EXECUTE format($q$
        WITH moeins AS (
            -- The Moeins the restrictions, the group kinds and the user's view rights leave.
            SELECT m.RecNo, m.RefTotal, t.RefGroup
              FROM Tbl_Acc_DefineMoein m
              JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
             WHERE m.Company = $13
               AND ($15::integer[] IS NULL OR g.RecNo = ANY ($15))
               AND ($16::integer[] IS NULL OR t.RecNo = ANY ($16))
               AND ($17::integer[] IS NULL OR m.RecNo = ANY ($17))
               AND (NOT $28 OR m.BudgetReporting = 1)
               AND ($18 OR g.TypeAccount <> 0) AND ($19 OR g.TypeAccount <> 1) AND ($20 OR g.TypeAccount <> 2)
               AND ($14 IS NULL OR NOT EXISTS (
                     SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x
                      WHERE x.Company = $13 AND x.UserID = $14 AND x.System = m.RecNo
                        AND CASE WHEN %1$L = 'Formal' OR $8::integer[] IS NOT NULL THEN x.AccessView = 1
                                 WHEN %1$L = 'CostCenter' OR $9::integer[] IS NOT NULL THEN x.ViewCostCenter = 1
                                 WHEN %1$L = 'Project' OR $10::integer[] IS NOT NULL THEN x.ViewProject = 1
                                 ELSE false END))
        ),
        heads AS (
            SELECT h.RecNo, h.RNArm, %2$s AS Before, %3$s AS Inside
              FROM Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = $13 AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
               AND %4$s
               AND ($22 OR h.CodeDocumentSpecies IS DISTINCT FROM 102)
               AND ($21 OR h.CodeDocumentSpecies IS DISTINCT FROM 103 OR h.FiscalYear = $4)
               AND (NOT $29 OR h.BuildID = 3)
               AND ($30::integer[] IS NULL OR h.DocumentStateNo = ANY ($30))
               AND ($31::integer[] IS NULL OR h.CodeDocumentSpecies = ANY ($31))
               AND ($32::integer[] IS NULL OR h.IssuantID = ANY ($32))
               AND ($33::integer[] IS NULL OR h.AdvertNo = ANY ($33))
        ),
        sums AS (
            SELECT %9$s AS RNMoein, %5$s AS Item, h.Before,
                   sum(d.Debtor) AS D, sum(d.Creditor) AS C, sum(d.VDebtor) AS VD, sum(d.VCreditor) AS VC
              FROM Tbl_Acc_DetailDocumentAccounting d
              JOIN heads h ON h.RecNo = d.RefRecNo
             WHERE d.Company = $13 AND (h.Before OR h.Inside) %6$s
             GROUP BY 1, 2, 3
        ),
        folded AS (
            SELECT %7$s AS Key,
                   COALESCE(sum(s.D) FILTER (WHERE s.Before), 0) AS SD,
                   COALESCE(sum(s.C) FILTER (WHERE s.Before), 0) AS SC,
                   COALESCE(sum(s.D) FILTER (WHERE NOT s.Before), 0) AS PD,
                   COALESCE(sum(s.C) FILTER (WHERE NOT s.Before), 0) AS PC,
                   COALESCE(sum(s.VD) FILTER (WHERE s.Before), 0) AS SVD,
                   COALESCE(sum(s.VC) FILTER (WHERE s.Before), 0) AS SVC,
                   COALESCE(sum(s.VD) FILTER (WHERE NOT s.Before), 0) AS PVD,
                   COALESCE(sum(s.VC) FILTER (WHERE NOT s.Before), 0) AS PVC
              FROM sums s %10$s
             GROUP BY 1
        ),
        names (RecNo, Code, Name, NameEN) AS MATERIALIZED (%8$s),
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
           AND (NOT $23 OR n.SD + n.PD <> n.SC + n.PC)
           AND (NOT $24 OR n.PD <> 0 OR n.PC <> 0)
         ORDER BY a.Code, n.Key
    $q$, p_level, v_before, v_inside, v_period, v_item, v_where, v_key, v_names,
       CASE WHEN v_by_moein THEN 'd.RNMoein' ELSE 'NULL::integer' END,
       CASE WHEN v_by_moein THEN 'JOIN moeins m ON m.RecNo = s.RNMoein' ELSE '' END)
    USING p_start_date, p_end_date, p_end_year, v_first_year, p_close_account, p_start_no, p_end_no,
          p_formals, p_cost_centres, p_projects, p_valutas, p_arms, p_company, v_user,
          p_groups, p_totals, p_moeins, p_balance_sheet, p_profit_loss, p_off_balance, p_openings, p_closings,
          p_no_zero, p_turnover_only, p_group_formals, p_group_cost_formals, p_group_projects, p_budget,
          p_payroll, p_states, p_species, p_issuers, p_adverts;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AccountPerusal FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AccountPerusal TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AccountPerusal IS
    'One level of the account review: start balance, turnover and end balance per account, in rials and currency. Called by the account review windows.';
