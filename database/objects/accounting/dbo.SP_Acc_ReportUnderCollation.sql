-- The comparative reports: per code of one level, or per combination of up to six levels in priority
-- order, the balance or the turnover of each month or each fiscal year side by side, written as the
-- user's rows of Tbl_Acc_TempReportUnderCollation. Returns the number of rows written.
--
-- p_levels holds the levels (0 group, 1 Kol, 2 Moein, 3 detail account, 4 cost centre, 5 activity). A
-- monthly report has one column per month from the month of p_start_date to that of p_end_date, or, over
-- two different fiscal years without p_all_months, the two months alone; a yearly report one column per
-- fiscal year of the company from p_start_year to p_end_year. The opening vouchers of the start year (of
-- each year, for a yearly report) go into the first column (the year's own column) and StartDocument.
-- Cumulative columns hold the values from their own period to the last one.
--
-- The filter is typed: voucher states, reference and voucher number ranges, the description with its
-- mode (0 contains, 1 equals, 2 starts with, 3 ends with, matched as plain text), issuing and approving
-- users, and record numbers per level. The user and the branches and Moeins the user may report on come
-- from the session; another company's vouchers are refused. The lines are summed in one pass, grouped by
-- Moein, the items of the levels below it and the period, and the chart is joined to those sums; at the
-- chart's levels with at most one level below the Moein, filtered only by what they keep (states), the
-- kept balances are summed instead (a line counts under its first detail account,
-- Acc.Fun_Acc_FirstDetailMoves).
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ReportUnderCollation(
    p_company integer,
    p_yearly boolean,
    p_levels integer[],
    p_start_year varchar,
    p_end_year varchar,
    p_start_date varchar,
    p_end_date varchar,
    p_all_months boolean DEFAULT false,
    p_cumulative boolean DEFAULT false,
    p_turnover boolean DEFAULT false,
    p_debtor boolean DEFAULT true,
    p_openings boolean DEFAULT true,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT false,
    p_states integer[] DEFAULT NULL,
    p_advert_from integer DEFAULT NULL,
    p_advert_to integer DEFAULT NULL,
    p_number_from integer DEFAULT NULL,
    p_number_to integer DEFAULT NULL,
    p_des text DEFAULT NULL,
    p_des_mode integer DEFAULT 0,
    p_issuers integer[] DEFAULT NULL,
    p_approvers integer[] DEFAULT NULL,
    p_groups integer[] DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL,
    p_formals integer[] DEFAULT NULL,
    p_cost_centres integer[] DEFAULT NULL,
    p_projects integer[] DEFAULT NULL)
RETURNS integer
-- Not stable: it folds the kept balances before it reads them, and writes the report's rows.
-- Nested loops stay off: measured over 100,000 vouchers (bench_accountperusal), the twelve months by detail
-- account took 1162-1252 ms with them off and 1781 ms with the planner's own choice (2.4-2.6 against 3.5
-- times the bare GROUP BY); Acc.Fun_Acc_FirstDetailMoves, which it reads, turns them on again for itself.
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET enable_nestloop = off SET work_mem = '64MB'
AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_count integer := COALESCE(array_length(p_levels, 1), 0);
    v_level integer;
    v_years varchar[];
    v_first integer;
    v_last integer;
    v_two boolean;
    v_periods integer;
    v_period text;
    v_keys text := '';
    v_codes text := '';
    v_names text := '';
    v_order text := '';
    v_group text := '';
    v_joins text := '';
    v_hidden text := '';
    v_arm_rule text := '';
    v_side text;
    v_columns text;
    v_values text;
    v_rows integer;
    c_month constant text := '(substr(h.DocumentDate, 1, 4)::integer * 12 + substr(h.DocumentDate, 6, 2)::integer)';
    c_keys constant text[] := ARRAY['g.RecNo', 't.RecNo', 'm.RecNo', 'f.RecNo', 'c.RecNo', 'p.RecNo'];
    c_codes constant text[] := ARRAY['g.CodeGroup', 't.CodeTotal', 'm.CodeMoein', 'f.CodeFormal',
                                     'c.CodeCostCenter', 'p.CodeProject'];
    c_names constant text[] := ARRAY['g.NameGroup', 't.NameTotal', 'm.NameMoein', 'f.NameFormal',
                                     'c.NameCostCenter', 'p.NameProject'];
    c_joins constant text[] := ARRAY['', '', '',
        ' JOIN View_Acc_ListFormal f ON f.Company = $1 AND f.RecNo = l.RNFormal',
        ' JOIN Tbl_Acc_DefineCostCenter c ON c.Company = $1 AND c.RecNo = l.RNCostcenter',
        ' JOIN Tbl_Acc_DefineProject p ON p.Company = $1 AND p.RecNo = l.RNProject'];
    -- The line's own key of a level below the Moein, which the lines are summed by before the chart is joined.
    c_formal constant text := 'COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank,'
        ' d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)';
    c_line_keys constant text[] := ARRAY['', '', '', ', ' || c_formal || ' AS RNFormal', ', d.RNCostcenter',
                                         ', d.RNProject'];
    v_line_keys text := '';
    v_line_group text := '';
    v_line_count integer := 0;
    v_idx text;
    v_lines text;
    -- The chart's levels and one level below the Moein under no filter the kept balances do not keep are
    -- summed from them.
    -- The one level below the Moein (detail account, cost centre or activity) the kept detail balances
    -- serve, with the kinds that hold its items (Acc.Fun_Acc_AccountDetails) and the key the report names.
    v_detail integer := (SELECT max(l) FROM unnest(p_levels) l WHERE l >= 3);
    v_kinds text := CASE v_detail WHEN 3 THEN ' AND b.DetailKind = ANY (''{1,2,3,6,7,9,10,11,12,13}'')'
                                  WHEN 4 THEN ' AND b.DetailKind = 4' WHEN 5 THEN ' AND b.DetailKind = 5'
                                  ELSE '' END;
    v_from_balances boolean := (SELECT count(*) FROM unnest(p_levels) l WHERE l >= 3) <= 1 AND p_advert_from IS NULL AND p_advert_to IS NULL
                               AND p_number_from IS NULL AND p_number_to IS NULL AND NULLIF(p_des, '') IS NULL
                               AND p_issuers IS NULL AND p_approvers IS NULL AND p_formals IS NULL
                               AND p_cost_centres IS NULL AND p_projects IS NULL;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    v_user := COALESCE(v_user, 0);
    IF v_count NOT BETWEEN 1 AND 6
       OR EXISTS (SELECT 1 FROM unnest(p_levels) l WHERE l IS NULL OR l NOT BETWEEN 0 AND 5) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    IF (SELECT count(DISTINCT l) FROM unnest(p_levels) l) <> v_count THEN
        RAISE EXCEPTION 'سطوح انتخاب شده تکراری است.' USING ERRCODE = '22023';
    END IF;
    IF p_start_year IS NULL OR p_end_year IS NULL OR p_start_date IS NULL OR p_end_date IS NULL
       OR p_des_mode NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;

    -- The fiscal years of the range, in the company's order.
    SELECT array_agg(y.StartFiscalYear ORDER BY y.StartFiscalYear) INTO v_years
      FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear BETWEEN p_start_year AND p_end_year;
    IF v_years IS NULL THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;

    -- The period column of a voucher: $3 and $4 are the first and last month as year * 12 + month.
    v_first := substr(p_start_date, 1, 4)::integer * 12 + substr(p_start_date, 6, 2)::integer;
    v_last := substr(p_end_date, 1, 4)::integer * 12 + substr(p_end_date, 6, 2)::integer;
    v_two := NOT p_yearly AND NOT p_all_months AND p_start_year <> p_end_year;
    IF p_yearly THEN
        v_periods := array_length(v_years, 1);
        v_period := 'array_position($5, h.FiscalYear)';
    ELSIF v_two THEN
        v_periods := CASE WHEN v_first = v_last THEN 1 ELSE 2 END;
        v_period := format('CASE %s WHEN $3 THEN 1 WHEN $4 THEN 2 END', c_month);
    ELSE
        v_periods := v_last - v_first + 1;
        v_period := format('CASE WHEN %1$s BETWEEN $3 AND $4 THEN %1$s - $3 + 1 END', c_month);
    END IF;
    IF v_periods NOT BETWEEN 1 AND 240 THEN
        RAISE EXCEPTION 'گزارش باید بین یک تا ۲۴۰ ستون داشته باشد.' USING ERRCODE = '22023';
    END IF;

    FOR i IN 1 .. v_count LOOP
        v_level := p_levels[i] + 1;
        v_keys := v_keys || format(', %s AS k%s, %s AS c%s, %s AS n%s', c_keys[v_level], i, c_codes[v_level], i,
                                   c_names[v_level], i);
        v_codes := v_codes || format(', c%s', i);
        v_names := v_names || format(', n%s', i);
        v_order := v_order || format(', c%s, k%s', i, i);
        v_group := v_group || format(', k%s, c%s, n%s', i, i, i);
        v_joins := v_joins || c_joins[v_level];
        v_line_keys := v_line_keys || c_line_keys[v_level];
        IF c_line_keys[v_level] <> '' THEN
            v_line_count := v_line_count + 1;
            v_line_group := v_line_group || format(', %s', 3 + v_line_count);
        END IF;
    END LOOP;

    -- A Kol or Moein row takes the side of its Kol; every other row is read as a debit account.
    v_side := CASE WHEN p_levels && ARRAY[1, 2] THEN 't.EssenceAccount IN (0, 1)' ELSE 'true' END;

    -- Moeins whose detail accounts, cost centres or activities are hidden from the user leave the report
    -- when it goes down to that level.
    IF NOT v_installer THEN
        v_hidden := format(' AND NOT EXISTS (SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x WHERE x.Company = $1'
                           ' AND x.UserID = $2 AND x.System = m.RecNo AND (%s AND x.AccessView = 1'
                           ' OR %s AND x.ViewCostCenter = 1 OR %s AND x.ViewProject = 1))',
                           (3 = ANY (p_levels))::text, (4 = ANY (p_levels))::text, (5 = ANY (p_levels))::text);
        -- A line of a branch counts only for users who may report on that branch.
        v_arm_rule := ' AND (COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0 OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm)'
                      ' IN (SELECT r.RNArm FROM Tbl_Main_ArmUsers r WHERE r.Company = $1 AND r.UserID = $2'
                      ' AND r.AccessReport = 1))';
    END IF;

    -- The column of a voucher, or of the balances of a month, both named h: an opening voucher's is its year's.
    v_idx := format('CASE WHEN h.SystemDocument = 3 THEN CASE WHEN $7 THEN array_position($5, h.FiscalYear)'
                    ' WHEN h.FiscalYear = $5[1] THEN 1 END ELSE %s END', v_period);
    IF v_from_balances THEN
        IF NOT current_setting('transaction_read_only')::boolean THEN
            PERFORM Acc.SP_Acc_FoldBalances(p_company);
        END IF;
        -- The folded balances and the differences not folded yet, as they stand; a month is read as the
        -- date of its vouchers. A level below the Moein reads the detail balances of its kinds, the
        -- detail-account level with the moves of the lines naming several.
        v_lines := format(
            'SELECT h.RNMoein, %s AS Idx, h.SystemDocument = 3 AS Opening %s, sum(h.Debtor) AS D,'
            ' sum(h.Creditor) AS C'
            ' FROM (SELECT b.RNMoein, b.FiscalYear, NULLIF(b.Month, '''') AS DocumentDate, b.SystemDocument, b.RNArm,'
            ' b.DocumentStateNo, b.CodeDocumentSpecies, b.Debtor, b.Creditor, b.Lines, %s AS RNDetail FROM %s b'
            ' WHERE b.Company = $1 %s'
            ' UNION ALL SELECT b.RNMoein, b.FiscalYear, NULLIF(b.Month, ''''), b.SystemDocument, b.RNArm,'
            ' b.DocumentStateNo, b.CodeDocumentSpecies, b.Debtor, b.Creditor, b.Lines, %s FROM %s b'
            ' WHERE b.Company = $1 %s %s) h'
            ' WHERE h.FiscalYear = ANY ($5) AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200'
            ' AND (h.SystemDocument IN (0, 4, 5) OR h.SystemDocument = 3 AND $8 OR h.SystemDocument = 2 AND $9'
            ' OR h.SystemDocument = 1 AND $10)'
            ' AND ($11::integer[] IS NULL OR h.DocumentStateNo = ANY ($11)) %s'
            ' GROUP BY 1, 2, 3 %s'
            -- No sums of no lines, as the lines give them (a line moved to another detail account, or one
            -- added and taken out again before a fold).
            ' HAVING sum(h.Lines) <> 0',
            v_idx,
            CASE v_detail WHEN 3 THEN ', h.RNDetail AS RNFormal' WHEN 4 THEN ', h.RNDetail AS RNCostcenter'
                          WHEN 5 THEN ', h.RNDetail AS RNProject' ELSE '' END,
            CASE WHEN v_detail IS NULL THEN 'NULL::integer' ELSE 'b.RNDetail' END,
            CASE WHEN v_detail IS NULL THEN 'Acc.Tbl_MonthBalance' ELSE 'Acc.Tbl_MonthDetailBalance' END, v_kinds,
            CASE WHEN v_detail IS NULL THEN 'NULL::integer' ELSE 'b.RNDetail' END,
            CASE WHEN v_detail IS NULL THEN 'Acc.Tbl_MonthBalanceDelta' ELSE 'Acc.Tbl_MonthDetailBalanceDelta' END,
            v_kinds,
            CASE WHEN v_detail = 3
                 THEN ' UNION ALL SELECT m.RNMoein, m.FiscalYear, NULLIF(m.Month, ''''), m.SystemDocument, m.RNArm,'
                      ' m.DocumentStateNo, m.CodeDocumentSpecies, m.Debtor, m.Creditor, m.Lines, m.RNDetail'
                      ' FROM Acc.Fun_Acc_FirstDetailMoves($1) m'
                 ELSE '' END,
            CASE WHEN v_installer THEN ''
                 ELSE ' AND (h.RNArm = 0 OR h.RNArm IN (SELECT r.RNArm FROM Tbl_Main_ArmUsers r'
                      ' WHERE r.Company = $1 AND r.UserID = $2 AND r.AccessReport = 1))' END,
            CASE WHEN v_detail IS NULL THEN '' ELSE ', 4' END);
    ELSE
        -- The lines summed per Moein, the keys of the levels below it and the column first: the chart and
        -- the names are joined to those sums, not to every line. Detail accounts are nearly as many as the
        -- lines, so at that level each line goes on as it is.
        v_lines := format($l$
            SELECT d.RNMoein, h.Idx, h.Opening %1$s, %4$s
              FROM Tbl_Acc_DetailDocumentAccounting d
              JOIN heads h ON h.RecNo = d.RefRecNo AND h.Idx IS NOT NULL
             WHERE d.Company = $1
               AND ($24::integer[] IS NULL OR %5$s = ANY ($24))
               AND ($25::integer[] IS NULL OR d.RNCostcenter = ANY ($25))
               AND ($26::integer[] IS NULL OR d.RNProject = ANY ($26))
               %3$s
             %2$s
        $l$, v_line_keys,
           CASE WHEN 3 = ANY (p_levels) THEN '' ELSE 'GROUP BY 1, 2, 3' || v_line_group END, v_arm_rule,
           CASE WHEN 3 = ANY (p_levels) THEN 'd.Debtor AS D, d.Creditor AS C'
                ELSE 'sum(d.Debtor) AS D, sum(d.Creditor) AS C' END, c_formal);
    END IF;

    v_columns := (SELECT string_agg(format('%I', 'col' || k), ', ') FROM generate_series(1, v_periods) k);
    v_values := (SELECT string_agg(format('COALESCE(sum(s.A) FILTER (WHERE s.Idx %s %s), 0)',
                                          CASE WHEN p_cumulative THEN '>=' ELSE '=' END, k), ', ')
                   FROM generate_series(1, v_periods) k);

    DELETE FROM Tbl_Acc_TempReportUnderCollation t WHERE t.Company = p_company AND t.UserID = v_user;

    EXECUTE format($q$
        WITH heads AS MATERIALIZED (
            SELECT h.RecNo, h.RNArm, h.SystemDocument = 3 AS Opening, %1$s AS Idx
              FROM Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = $1 AND h.FiscalYear = ANY ($5)
               AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
               AND (COALESCE(h.SystemDocument, 0) IN (0, 4, 5) OR h.SystemDocument = 3 AND $8
                    OR h.SystemDocument = 2 AND $9 OR h.SystemDocument = 1 AND $10)
               AND ($11::integer[] IS NULL OR h.DocumentStateNo = ANY ($11))
               AND ($12::integer IS NULL OR h.AdvertNo >= $12) AND ($13::integer IS NULL OR h.AdvertNo <= $13)
               AND ($14::integer IS NULL OR h.DocumentNo >= $14) AND ($15::integer IS NULL OR h.DocumentNo <= $15)
               AND ($16::text IS NULL OR CASE $17
                        WHEN 0 THEN strpos(COALESCE(h.DocumentDes, ''), $16) > 0
                        WHEN 1 THEN COALESCE(h.DocumentDes, '') = $16
                        WHEN 2 THEN left(COALESCE(h.DocumentDes, ''), length($16)) = $16
                        ELSE right(COALESCE(h.DocumentDes, ''), length($16)) = $16 END)
               AND ($18::integer[] IS NULL OR h.IssuantID = ANY ($18))
               AND ($19::integer[] IS NULL OR h.SeconderID = ANY ($19))
        ),
        lines AS (%6$s),
        sums AS (
            SELECT %2$s, l.Idx, l.Opening,
                   CASE WHEN $6 THEN CASE WHEN $20 THEN sum(l.D) ELSE sum(l.C) END
                        WHEN %3$s THEN sum(l.D) - sum(l.C)
                        ELSE sum(l.C) - sum(l.D) END AS A
              FROM lines l
              JOIN Tbl_Acc_DefineMoein m ON m.Company = $1 AND m.RecNo = l.RNMoein
              JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
              %4$s
             WHERE l.Idx IS NOT NULL AND ($21::integer[] IS NULL OR g.RecNo = ANY ($21))
               AND ($22::integer[] IS NULL OR t.RecNo = ANY ($22))
               AND ($23::integer[] IS NULL OR m.RecNo = ANY ($23))
               %5$s
             GROUP BY %7$s, l.Idx, l.Opening, t.EssenceAccount IN (0, 1)
        )
        INSERT INTO Tbl_Acc_TempReportUnderCollation (Company, UserID, Des, Code, Name, StartDocument, Total,
                                                      Priority, %8$s)
        SELECT $1, $2, 'Flag', concat_ws(' - ' %9$s), concat_ws(' - ' %10$s),
               COALESCE(sum(s.A) FILTER (WHERE s.Opening AND s.Idx = 1), 0), sum(s.A), 1, %11$s
          FROM sums s
         GROUP BY %7$s
         ORDER BY %12$s
    $q$, v_idx, substr(v_keys, 3), v_side, v_joins, v_hidden, v_lines,
       substr(v_group, 3),
       v_columns, v_codes, v_names, v_values, substr(v_order, 3))
    USING p_company, v_user, v_first, v_last, v_years, p_turnover, p_yearly, p_openings, p_closings,
          p_close_account, p_states, p_advert_from, p_advert_to, p_number_from, p_number_to,
          NULLIF(p_des, ''), p_des_mode, p_issuers, p_approvers, p_debtor,
          p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_ReportUnderCollation FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ReportUnderCollation TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_ReportUnderCollation IS
    'The comparative reports: per code or combination of levels, the amounts of each month or fiscal year, written as the user''s rows of Tbl_Acc_TempReportUnderCollation. Called by the comparative report filter.';
