-- The analytical trial balance: the voucher lines summed per distinct combination of up to ten chosen
-- levels, with the balance before the period, the period's turnover and the end balance.
--
-- p_levels holds the dimensions in priority order (0 group, 1 Kol, 2 Moein, 3 detail account, 4 cost
-- centre, 5 activity, 6 branch, 7 detail-account group, 8 cost-centre group, 9 activity group); the
-- last chosen level always lands in slot 10, the others in slots 1 upwards. The period is given by dates
-- or by voucher numbers of the fiscal year p_year. The user and the branches and Moeins the user may
-- report on come from the session; another company's vouchers are refused. The special filter is typed
-- too: vouchers by reference number, the voucher's date, the lines' follow-up date and number and a text of
-- their description (reference numbers of the fiscal year p_advert_year when given), and record numbers of groups, Kols, Moeins, detail accounts, cost centres and
-- activities (null for any).
--
-- p_group: the group ledger's report of the company and its direct members instead, in the company's chart
-- (dbo.Fun_Arm_VisibleLines over every fiscal year of the group: members' accounts through their standard
-- links, only the vouchers the user sees). A member's line whose Moein has no link keeps its amounts on a
-- row of its own named as the fault; members' detail-account groups are their own and not linked, so their
-- lines stand without a group.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AnalyticalReport(integer, integer[], boolean, varchar, varchar, varchar,
    integer, integer, integer, integer, boolean, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AnalyticalReport(integer, integer[], boolean, varchar, varchar, varchar,
    integer, integer, integer, integer, boolean, boolean, boolean, integer[], varchar, varchar, varchar, varchar,
    integer[], integer[], integer[], integer[], integer[], integer[]);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AnalyticalReport(integer, integer[], boolean, varchar, varchar, varchar,
    integer, integer, integer, integer, boolean, boolean, boolean, integer[], varchar, varchar, varchar, varchar,
    integer[], integer[], integer[], integer[], integer[], integer[], varchar);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AnalyticalReport(
    p_company integer,
    p_levels integer[],
    p_by_date boolean,
    p_start_date varchar,
    p_end_date varchar,
    p_year varchar,
    p_start_no integer,
    p_end_no integer,
    p_remind_type integer,
    p_report_type integer,
    p_start_end boolean,
    p_close_account boolean,
    p_start_remind boolean,
    p_adverts integer[] DEFAULT NULL,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_groups integer[] DEFAULT NULL,
    p_totals integer[] DEFAULT NULL,
    p_moeins integer[] DEFAULT NULL,
    p_formals integer[] DEFAULT NULL,
    p_cost_centres integer[] DEFAULT NULL,
    p_projects integer[] DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_group boolean DEFAULT false)
RETURNS TABLE (Code1 varchar, Code2 varchar, Code3 varchar, Code4 varchar, Code5 varchar,
               Code6 varchar, Code7 varchar, Code8 varchar, Code9 varchar, Code10 varchar,
               Name1 varchar, Name2 varchar, Name3 varchar, Name4 varchar, Name5 varchar,
               Name6 varchar, Name7 varchar, Name8 varchar, Name9 varchar, Name10 varchar,
               StartDebtor numeric, StartCreditor numeric, Debtor numeric, Creditor numeric,
               DebrisDebtor numeric, DebrisCreditor numeric, Title varchar, Des varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_count integer := COALESCE(array_length(p_levels, 1), 0);
    v_level integer;
    v_slot integer;
    v_codes text[] := array_fill('NULL::varchar'::text, ARRAY[10]);
    v_names text[] := array_fill('NULL::varchar'::text, ARRAY[10]);
    v_keys text := '';
    v_order text := '';
    v_joins text := '';
    v_des text := '';
    v_hidden text := '';
    v_before text;
    v_inside text;
    v_period text;
    v_arm_rule text := '';
    v_title text;
    v_heads text := 'Tbl_Acc_HeadDocumentAccounting';
    v_companies text := 'h.Company = $1';
    v_lines text := '(SELECT t.*, t.Company AS HeadCompany FROM Tbl_Acc_DetailDocumentAccounting t)';
    v_chart text := 'JOIN';
    c_unlinked constant text := '*** فاقد پیوند کدینگ استاندارد ***';
    -- Per dimension: caption, key, code, name, sort key, join, placeholder when a line has none.
    c_captions constant text[] := ARRAY['گروه', 'کل', 'معين', 'تفضيلي', 'مرکز مسئوليت', 'فعالیت', 'شعبه',
                                        'گروه تفصیلی', 'گروه مرکز مسئولیت', 'گروه فعالیت'];
    c_keys constant text[] := ARRAY['g.RecNo', 't.RecNo', 'm.RecNo', 'f.RecNo', 'c.RecNo', 'p.RecNo',
                                    'a.RecNo', 'gf.RecNo', 'gc.RecNo', 'gp.RecNo'];
    c_codes constant text[] := ARRAY['g.CodeGroup', 't.CodeTotal', 'm.CodeMoein', 'f.CodeFormal',
                                     'c.CodeCostCenter', 'p.CodeProject', 'a.CodeArm', 'gf.RecNo::text',
                                     'gc.RecNo::text', 'gp.RecNo::text'];
    c_names constant text[] := ARRAY['g.NameGroup', 't.NameTotal', 'm.NameMoein', 'f.NameFormal',
                                     'c.NameCostCenter', 'p.NameProject', 'a.NameArm', 'gf.Name', 'gc.Name',
                                     'gp.Name'];
    c_sorts constant text[] := ARRAY['g.CodeGroup', 't.CodeTotal', 'm.CodeMoein', 'f.CodeFormal',
                                     'c.CodeCostCenter', 'p.CodeProject', 'a.CodeArm', 'gf.RecNo', 'gc.RecNo',
                                     'gp.RecNo'];
    c_joins constant text[] := ARRAY['', '', '',
        ' LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = COALESCE(d.RNOther, d.RNPersona,'
        ' d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,'
        ' d.RNSaleGroupCustomer)',
        ' LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter',
        ' LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject',
        ' LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company'
        ' AND a.RecNo = COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0))',
        ' LEFT JOIN Tbl_Acc_DefineGroupFormal gf ON gf.Company = d.Company AND gf.RecNo = d.RNGroupFormal',
        ' LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = d.Company AND gc.RecNo = d.RNGroupCostFormal',
        ' LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = d.Company AND gp.RecNo = d.RNGroupProjectFormal'];
    c_missing text[] := ARRAY[NULL, NULL, NULL, '*** فاقد تفضیلی ***', '*** فاقد مرکز مسئولیت ***',
                                       '*** فاقد فعالیت ***', '*** فاقد شعبه ***', '*** فاقد گروه تفصیلی ***',
                                       '*** فاقد گروه مرکز مسئولیت ***', '*** فاقد گروه فعالیت ***'];
BEGIN
    IF NOT v_installer AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF v_count = 0 THEN
        RAISE EXCEPTION 'اولویت اول را مشخص کنید.' USING ERRCODE = '22023';
    END IF;
    IF v_count > 10 OR EXISTS (SELECT 1 FROM unnest(p_levels) l WHERE l IS NULL OR l NOT BETWEEN 0 AND 9) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    IF (SELECT count(DISTINCT l) FROM unnest(p_levels) l) <> v_count THEN
        RAISE EXCEPTION 'اولویت تکراری وجود دارد.' USING ERRCODE = '22023';
    END IF;
    IF p_report_type NOT IN (2, 4, 6) OR p_remind_type NOT IN (1, 2, 3)
       OR p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;

    IF p_group THEN
        v_heads := 'Tbl_Arm_HeadDocumentAccounting';
        v_companies := 'h.Company = ANY (dbo.Fun_Arm_GroupCompanies($1))';
        -- The group's lines in the company's chart, the detail account as its first detail reference.
        v_lines := '(SELECT $1 AS Company, l.VoucherCompany AS HeadCompany, l.RefRecNo, l.RNMoein,'
                   ' l.RNFormal AS RNOther, NULL::integer AS RNPersona, NULL::integer AS RNCompany,'
                   ' NULL::integer AS RNCredibility, NULL::integer AS RNAccountBank, NULL::integer AS RNCellar,'
                   ' NULL::integer AS RNAsset, NULL::integer AS RNCash, NULL::integer AS RNSaleGroupObject,'
                   ' NULL::integer AS RNSaleGroupCustomer, l.RNCostcenter, l.RNProject, l.Branch AS DRNArm,'
                   ' CASE WHEN l.VoucherCompany = $1 THEN x.RNGroupFormal END AS RNGroupFormal,'
                   ' CASE WHEN l.VoucherCompany = $1 THEN x.RNGroupCostFormal END AS RNGroupCostFormal,'
                   ' CASE WHEN l.VoucherCompany = $1 THEN x.RNGroupProjectFormal END AS RNGroupProjectFormal,'
                   ' x.DateDetection, x.NoDetection, x.Des, l.Debtor, l.Creditor'
                   ' FROM (SELECT DISTINCT y.FiscalYear::varchar AS FiscalYear FROM Tbl_Arm_HeadDocumentAccounting y'
                   ' WHERE y.Company = ANY (dbo.Fun_Arm_GroupCompanies($1))) fy'
                   ' CROSS JOIN LATERAL dbo.Fun_Arm_VisibleLines($1, fy.FiscalYear) l'
                   ' JOIN Tbl_Arm_DetailDocumentAccounting x ON x.Company = l.VoucherCompany AND x.DRecNo = l.DRecNo)';
        v_chart := 'LEFT JOIN';
        c_missing[1] := c_unlinked;
        c_missing[2] := c_unlinked;
        c_missing[3] := c_unlinked;
        SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y
         WHERE y.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company));
    ELSE
        SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;
    END IF;

    FOR i IN 1 .. v_count LOOP
        v_level := p_levels[i] + 1;
        v_slot := CASE WHEN i = v_count THEN 10 ELSE i END;
        IF c_missing[v_level] IS NULL THEN
            v_codes[v_slot] := format('%s::varchar', c_codes[v_level]);
            v_names[v_slot] := format('%s::varchar', c_names[v_level]);
        ELSE
            v_codes[v_slot] := format('COALESCE(%s, '''')::varchar', c_codes[v_level]);
            v_names[v_slot] := format('(CASE WHEN %s IS NULL THEN %L ELSE %s END)::varchar',
                                      c_keys[v_level], c_missing[v_level], c_names[v_level]);
        END IF;
        v_keys := v_keys || format(', %s, %s, %s', c_keys[v_level], c_codes[v_level], c_names[v_level]);
        v_order := v_order || format('%s%s NULLS FIRST, %s', CASE WHEN i > 1 THEN ', ' ELSE '' END,
                                     c_sorts[v_level], c_keys[v_level]);
        v_joins := v_joins || c_joins[v_level];
        v_des := v_des || c_captions[v_level] || ' / ';
    END LOOP;

    -- Moeins whose detail accounts, cost centres or activities are hidden from the user leave the
    -- report when it goes down to that dimension.
    IF NOT v_installer THEN
        v_hidden := format(' AND NOT EXISTS (SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x WHERE x.Company = $1'
                           ' AND x.UserID = $2 AND x.System = m.RecNo AND (%s AND x.AccessView = 1'
                           ' OR %s AND x.ViewCostCenter = 1 OR %s AND x.ViewProject = 1))',
                           CASE WHEN p_levels && ARRAY[3, 7] THEN 'true' ELSE 'false' END,
                           CASE WHEN p_levels && ARRAY[4, 8] THEN 'true' ELSE 'false' END,
                           CASE WHEN p_levels && ARRAY[5, 9] THEN 'true' ELSE 'false' END);
        -- A line of a branch counts only for users who may report on that branch (the group's lines are
        -- already those the user sees).
        v_arm_rule := ' AND (COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0 OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm)'
                      ' IN (SELECT r.RNArm FROM Tbl_Main_ArmUsers r WHERE r.Company = $1 AND r.UserID = $2'
                      ' AND r.AccessReport = 1))';
        IF p_group THEN
            v_arm_rule := '';
        END IF;
    END IF;

    IF p_by_date THEN
        v_period := 'h.DocumentDate <= $4';
        v_before := '(h.DocumentDate < $3 OR h.CodeDocumentSpecies = 103 AND h.FiscalYear = $5)';
        v_inside := '(h.DocumentDate >= $3 AND NOT (h.CodeDocumentSpecies = 103 AND h.FiscalYear = $5)'
                    ' AND ($9 OR h.CodeDocumentSpecies IS DISTINCT FROM 101))';
    ELSE
        v_period := 'h.FiscalYear = $6 AND h.DocumentNo BETWEEN $7 AND $8';
        v_before := 'false';
        v_inside := 'true';
    END IF;

    v_title := 'گزارش تحلیلی' || CASE p_report_type WHEN 2 THEN ' دو ستونی' WHEN 4 THEN ' چهار ستونی'
                                                     ELSE ' شش ستونی' END
               || CASE WHEN p_start_remind THEN ' با ابتدای دوره' ELSE ' بدون ابتدای دوره' END;

    RETURN QUERY EXECUTE format($q$
        WITH heads AS (
            SELECT h.Company, h.RecNo, h.RNArm, %1$s AS Before, %2$s AS Inside
              FROM %11$s h
             WHERE %12$s AND h.DocumentStateNo > 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
               AND %3$s
               AND ($10 OR h.CodeDocumentSpecies IS DISTINCT FROM 102)
               AND ($10 OR h.CodeDocumentSpecies IS DISTINCT FROM 103 OR h.FiscalYear = $5)
               AND ($16::integer[] IS NULL OR h.AdvertNo = ANY ($16) AND ($27::varchar IS NULL OR h.FiscalYear = $27))
               AND ($17::varchar IS NULL OR h.DocumentDate = $17)
        ),
        sums AS (
            SELECT %4$s, %5$s,
                   COALESCE(sum(d.Debtor) FILTER (WHERE h.Before), 0) AS SD,
                   COALESCE(sum(d.Creditor) FILTER (WHERE h.Before), 0) AS SC,
                   COALESCE(sum(d.Debtor) FILTER (WHERE h.Inside), 0) AS PD,
                   COALESCE(sum(d.Creditor) FILTER (WHERE h.Inside), 0) AS PC,
                   row_number() OVER (ORDER BY %6$s) AS Seq
              FROM %13$s d
              JOIN heads h ON h.Company = d.HeadCompany AND h.RecNo = d.RefRecNo
              %14$s Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
              %14$s Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              %14$s Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
              %7$s
             WHERE d.Company = $1 %8$s %9$s
               AND ($18::varchar IS NULL OR d.DateDetection = $18)
               AND ($19::varchar IS NULL OR d.NoDetection = $19)
               AND ($20::varchar IS NULL OR strpos(lower(d.Des), lower($20)) > 0)
               AND ($21::integer[] IS NULL OR g.RecNo = ANY ($21))
               AND ($22::integer[] IS NULL OR t.RecNo = ANY ($22))
               AND ($23::integer[] IS NULL OR m.RecNo = ANY ($23))
               AND ($24::integer[] IS NULL OR COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
                        d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                        d.RNSaleGroupCustomer) = ANY ($24))
               AND ($25::integer[] IS NULL OR d.RNCostcenter = ANY ($25))
               AND ($26::integer[] IS NULL OR d.RNProject = ANY ($26))
             GROUP BY %10$s
        ),
        netted AS (
            SELECT s.*, greatest(s.SD - s.SC, 0) AS NSD, greatest(s.SC - s.SD, 0) AS NSC
              FROM sums s
        ),
        turned AS (
            SELECT n.*,
                   CASE WHEN $11 <> 6 AND $12 THEN n.PD + n.NSD ELSE n.PD END AS TD,
                   CASE WHEN $11 <> 6 AND $12 THEN n.PC + n.NSC ELSE n.PC END AS TC
              FROM netted n
        ),
        ended AS (
            SELECT u.*,
                   CASE WHEN $11 = 6 THEN greatest(u.NSD + u.PD - u.NSC - u.PC, 0) ELSE greatest(u.TD - u.TC, 0) END AS ED,
                   CASE WHEN $11 = 6 THEN greatest(u.NSC + u.PC - u.NSD - u.PD, 0) ELSE greatest(u.TC - u.TD, 0) END AS EC
              FROM turned u
        )
        SELECT e.c1, e.c2, e.c3, e.c4, e.c5, e.c6, e.c7, e.c8, e.c9, e.c10,
               e.n1, e.n2, e.n3, e.n4, e.n5, e.n6, e.n7, e.n8, e.n9, e.n10,
               e.NSD, e.NSC, e.TD, e.TC, e.ED, e.EC, $13::varchar, $14::varchar
          FROM ended e
         WHERE NOT ($11 = 2 AND e.ED = 0 AND e.EC = 0)
           AND NOT ($11 = 6 AND e.NSD = 0 AND e.NSC = 0 AND e.PD = 0 AND e.PC = 0 AND e.ED = 0 AND e.EC = 0)
           AND NOT ($15 = 1 AND e.ED = 0 AND e.EC = 0)
           AND NOT ($15 = 2 AND (e.ED <> 0 OR e.EC <> 0))
         ORDER BY e.Seq
    $q$, v_before, v_inside, v_period,
       (SELECT string_agg(format('%s AS c%s', v_codes[k], k), ', ') FROM generate_series(1, 10) k),
       (SELECT string_agg(format('%s AS n%s', v_names[k], k), ', ') FROM generate_series(1, 10) k),
       v_order, v_joins, v_hidden, v_arm_rule, substr(v_keys, 3), v_heads, v_companies, v_lines, v_chart)
    USING p_company, v_user, p_start_date, p_end_date, v_first_year, p_year, p_start_no, p_end_no,
          p_close_account, p_start_end, p_report_type, p_start_remind, v_title, v_des, p_remind_type,
          p_adverts, p_document_date, p_date_detection, p_no_detection, p_des, p_groups, p_totals, p_moeins,
          p_formals, p_cost_centres, p_projects, p_advert_year;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AnalyticalReport FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AnalyticalReport TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AnalyticalReport IS
    'The analytical trial balance over up to ten chosen levels. Called by the analytical report window.';
