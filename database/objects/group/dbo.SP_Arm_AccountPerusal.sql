-- One level of the group ledger's account review, written as the session's rows of
-- Tbl_Arm_TempAccountPerusal (those of the session's last review replaced) and returned in code order.
--
-- p_company is the session's company; p_review_company the company reviewed: with p_aggregate it and its
-- direct members, whose lines are read in its chart through their standard links
-- (dbo.Fun_Arm_StandardLines, never by a bare key), else it alone. p_one_arm is the single-company review of
-- the session's company (right 11023, its branches a level); otherwise the consolidated review (right
-- 11022) of a company of the session's tree, with the companies as a level. Only the vouchers the user sees
-- (group, branch and issuer rights), without the bank accounts and the details of Moeins hidden from the
-- user. A member's line whose account at the level has no link in the reviewed chart is summed into a
-- fault row of its company (RecNo the company negated, Fault true), so nothing is dropped unseen.
--
-- The period, the voucher kinds and the switches are those of the accounting review (dbo.SP_Acc_AccountPerusal);
-- restrictions are arrays of record numbers (null for none), p_companies the companies drilled from; the
-- filter is typed: voucher states, species, issuers and reference numbers (of p_advert_year when given) as
-- arrays, the voucher's date, the lines' follow-up date and number and a text their description holds.
-- The sums of a level above the details are stored per request (Tbl_Arm_PerusalStore) and read again while
-- no voucher of the reviewed companies has changed; p_rebuild sums the lines afresh whatever is stored.
DROP FUNCTION IF EXISTS dbo.SP_Arm_AccountPerusal(integer, integer, boolean, boolean, text, boolean, varchar,
    varchar, varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean,
    boolean, integer[], integer[], integer[], varchar);
DROP FUNCTION IF EXISTS dbo.SP_Arm_AccountPerusal(integer, integer, boolean, boolean, text, boolean, varchar,
    varchar, varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean,
    boolean, integer[], integer[], integer[], varchar, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Arm_AccountPerusal(integer, integer, boolean, boolean, text, boolean, varchar,
    varchar, varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, boolean, boolean,
    boolean, integer[], integer[], integer[], varchar, boolean, integer[], varchar, varchar, varchar, varchar);
CREATE FUNCTION dbo.SP_Arm_AccountPerusal(
    p_company integer,
    p_review_company integer,
    p_aggregate boolean,
    p_one_arm boolean,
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
    p_companies integer[] DEFAULT NULL,
    p_no_zero boolean DEFAULT false,
    p_turnover_only boolean DEFAULT false,
    p_openings boolean DEFAULT false,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT true,
    p_balance_sheet boolean DEFAULT true,
    p_profit_loss boolean DEFAULT true,
    p_off_balance boolean DEFAULT true,
    p_start_balance boolean DEFAULT true,
    p_states integer[] DEFAULT NULL,
    p_species integer[] DEFAULT NULL,
    p_issuers integer[] DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_rebuild boolean DEFAULT false,
    p_adverts integer[] DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL)
RETURNS SETOF Tbl_Arm_TempAccountPerusal
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp SET work_mem = '64MB' AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer;
    v_first_year varchar;
    v_chart integer := p_review_company;
    v_companies integer[];
    v_group integer[];
    v_arms boolean;
    v_hidden integer[];
    v_moeins integer[];
    v_totals integer[];
    v_groups integer[];
    s_key integer[];
    s_fault boolean[];
    s_s numeric[];
    s_sv numeric[];
    s_pd numeric[];
    s_pc numeric[];
    s_pvd numeric[];
    s_pvc numeric[];
    v_stamp bigint;
    v_request text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_one_arm THEN 11023 ELSE 11022 END);
    IF p_one_arm AND p_review_company IS DISTINCT FROM p_company
       OR p_review_company IS NULL OR NOT p_review_company = ANY (dbo.Fun_Arm_GetCompanyChilds(p_company)) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta')
       AND NOT (p_level = 'Arm' AND p_one_arm) AND NOT (p_level = 'Company' AND NOT p_one_arm) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    v_user := Main.Fun_SessionUserID(p_company);
    -- The reader's visibility, worked out once; the lines are then read in this one statement.
    v_group := coalesce(dbo.Fun_Arm_GroupCompanies(p_company), '{}');
    v_arms := EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company);
    v_hidden := dbo.Fun_Acc_HiddenAccountsBank();
    v_companies := CASE WHEN p_aggregate AND NOT p_one_arm THEN dbo.Fun_Arm_GroupCompanies(v_chart)
                        ELSE ARRAY[v_chart] END;
    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = v_chart;

    -- This session's former review, and those of sessions that have ended.
    DELETE FROM Tbl_Arm_TempAccountPerusal t
     WHERE t.Backend = pg_backend_pid() OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.Backend);

    -- The Moeins of the reviewed chart the restrictions, the account kinds and the user's refusals leave
    -- (the refusals are the session company's, so they hold only in its own chart). Read apart: joined
    -- inline, the planner looked the chart up once per line.
    SELECT array_agg(m.RecNo), array_agg(m.RefTotal), array_agg(m.RefGroup) INTO v_moeins, v_totals, v_groups
      FROM dbo.Fun_Acc_PerusalMoeins(v_chart, CASE WHEN v_installer OR v_chart <> p_company THEN NULL
                                                   ELSE coalesce(v_user, -1) END,
                                     p_level, p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects,
                                     p_balance_sheet, p_profit_loss, p_off_balance, false) m;

    -- The stored report of the same request, while none of the reviewed companies' vouchers has changed
    -- since (the count read before the sums: a change meanwhile leaves the report stale, never wrong).
    -- The detail levels, whose links are many, are summed afresh every time.
    IF p_level IN ('Group', 'Total', 'Moein', 'Arm', 'Company') AND p_formals IS NULL
       AND p_cost_centres IS NULL AND p_projects IS NULL AND p_valutas IS NULL THEN
        SELECT coalesce(sum(c.Stamp), 0) INTO v_stamp FROM Tbl_Arm_PerusalChange c
         WHERE c.Company = ANY (v_companies);
        -- Everything the sums depend on: the call, the reader's visibility (branches and issuers the user
        -- sees included) and the members' Moein links.
        v_request := md5(ROW(p_review_company, p_aggregate, p_one_arm, p_level, p_by_date,
            p_start_date, p_end_date, p_end_year, p_start_no, p_end_no, p_groups, p_totals, p_moeins, p_arms,
            p_companies, p_openings, p_closings, p_close_account, p_start_balance, p_states, p_species,
            p_issuers, p_des, p_adverts, p_advert_year, p_document_date, p_date_detection, p_no_detection,
            v_installer, v_user, v_group, v_arms, v_hidden, v_companies,
            v_first_year, v_moeins, v_totals, v_groups,
            (SELECT array_agg(u.RNArm ORDER BY u.RNArm) FROM Tbl_Main_ArmUsers u
              WHERE u.Company = p_company AND u.UserID = v_user AND u.AccessView = 1),
            (SELECT array_agg(g.UserView ORDER BY g.UserView) FROM Tbl_Main_GroupUser g
              WHERE g.Company = p_company AND g.UserID = v_user AND g.AccessView = 1 AND g.System = 1000),
            (SELECT string_agg(m.Company || ':' || m.RecNo || ':' || coalesce(m.RefMasterCompany, 0) || ':'
                               || coalesce(m.RefMasterKey, 0), ',' ORDER BY m.Company, m.RecNo)
               FROM Tbl_Acc_DefineMoein m WHERE m.Company = ANY (v_companies) AND m.Company <> v_chart))::text);
        IF p_rebuild THEN
            DELETE FROM Tbl_Arm_PerusalStore r WHERE r.Company = p_company AND r.Request = v_request;
        ELSE
            SELECT r.Keys, r.Faults, r.S, r.SV, r.PD, r.PC, r.PVD, r.PVC
              INTO s_key, s_fault, s_s, s_sv, s_pd, s_pc, s_pvd, s_pvc
              FROM Tbl_Arm_PerusalStore r
             WHERE r.Company = p_company AND r.Request = v_request AND r.Stamp = v_stamp;
        END IF;
    END IF;

    IF s_key IS NULL THEN
        -- The sums per item, read by a statement of their own (an INSERT is never planned in parallel).
        SELECT array_agg(s.Key), array_agg(s.Fault), array_agg(s.S), array_agg(s.SV), array_agg(s.PD),
               array_agg(s.PC), array_agg(s.PVD), array_agg(s.PVC)
          INTO s_key, s_fault, s_s, s_sv, s_pd, s_pc, s_pvd, s_pvc
          FROM dbo.Fun_Arm_PerusalSums(v_chart, v_installer, p_company, v_user, v_group, v_arms, v_hidden,
                                       v_companies, v_first_year, v_moeins, v_totals, v_groups, p_level,
                                       p_by_date, p_start_date, p_end_date, p_end_year, p_start_no, p_end_no,
                                       p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects,
                                       p_valutas, p_arms, p_companies, p_openings, p_closings, p_close_account,
                                       p_start_balance, p_states, p_species, p_issuers, p_des, p_adverts,
                                       p_advert_year, p_document_date, p_date_detection, p_no_detection) s;
        IF v_request IS NOT NULL THEN
            -- Reports of a day ago are not kept.
            DELETE FROM Tbl_Arm_PerusalStore r WHERE r.Company = p_company AND r.Built < now() - interval '1 day';
            INSERT INTO Tbl_Arm_PerusalStore AS r (Company, Request, Stamp, Keys, Faults, S, SV, PD, PC, PVD, PVC)
            VALUES (p_company, v_request, v_stamp, coalesce(s_key, '{}'), coalesce(s_fault, '{}'),
                    coalesce(s_s, '{}'), coalesce(s_sv, '{}'), coalesce(s_pd, '{}'), coalesce(s_pc, '{}'),
                    coalesce(s_pvd, '{}'), coalesce(s_pvc, '{}'))
                ON CONFLICT (Company, Request) DO UPDATE
               SET Stamp = excluded.Stamp, Built = excluded.Built, Keys = excluded.Keys,
                   Faults = excluded.Faults, S = excluded.S, SV = excluded.SV, PD = excluded.PD,
                   PC = excluded.PC, PVD = excluded.PVD, PVC = excluded.PVC;
        END IF;
    END IF;

    INSERT INTO Tbl_Arm_TempAccountPerusal AS w (Company, UserID, ReviewCompany, Level, Seq, RecNo, Code, Name,
        NameEN, StartDebtor, StartCreditor, PerusalDebtor, PerusalCreditor, DebrisDebtor, DebrisCreditor,
        UnionDebtor, UnionCreditor, StartVDebtor, StartVCreditor, PerusalVDebtor, PerusalVCreditor, DebrisVDebtor,
        DebrisVCreditor, UnionVDebtor, UnionVCreditor, MsCode, MsName, Fault)
    WITH ended AS (
        SELECT s.*, s.S + s.PD - s.PC AS E, s.SV + s.PVD - s.PVC AS EV
          FROM unnest(s_key, s_fault, s_s, s_sv, s_pd, s_pc, s_pvd, s_pvc) AS s (Key, Fault, S, SV, PD, PC, PVD, PVC)
    ),
    names (RecNo, Code, Name, NameEN) AS (
        SELECT g.RecNo, g.CodeGroup::varchar, g.NameGroup::varchar, g.NameGroupEN::varchar
          FROM Tbl_Acc_DefineGroup g WHERE p_level = 'Group' AND g.Company = v_chart
        UNION ALL
        SELECT t.RecNo, t.CodeTotal::varchar, t.NameTotal::varchar, t.NameTotalEN::varchar
          FROM Tbl_Acc_DefineTotal t WHERE p_level = 'Total' AND t.Company = v_chart
        UNION ALL
        SELECT m.RecNo, m.CodeMoein::varchar, m.NameMoein::varchar, m.NameMoeinEN::varchar
          FROM Tbl_Acc_DefineMoein m WHERE p_level = 'Moein' AND m.Company = v_chart
        UNION ALL
        SELECT f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar, f.NameFormalEN::varchar
          FROM View_Acc_ListFormal f WHERE p_level = 'Formal' AND f.Company = v_chart
        UNION ALL
        SELECT c.RecNo, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, c.NameCostCenterEN::varchar
          FROM Tbl_Acc_DefineCostCenter c WHERE p_level = 'CostCenter' AND c.Company = v_chart
        UNION ALL
        SELECT p.RecNo, p.CodeProject::varchar, p.NameProject::varchar, p.NameLatin::varchar
          FROM Tbl_Acc_DefineProject p WHERE p_level = 'Project' AND p.Company = v_chart
        UNION ALL
        SELECT v.RecNo, v.CodeFormal::varchar, v.NameValuta::varchar, v.NameLatin::varchar
          FROM Tbl_Acc_DefineValuta v WHERE p_level = 'Valuta' AND v.Company = v_chart
        UNION ALL
        SELECT a.RecNo, a.CodeArm::varchar, a.NameArm::varchar, a.NameArm::varchar
          FROM Tbl_Main_DefineArm a WHERE p_level = 'Arm' AND a.Company = v_chart
        UNION ALL
        SELECT c.CompanyID, c.CompanyID::varchar, c.NameCompany::varchar, c.NameCompany::varchar
          FROM Tbl_Main_DefineCompany c WHERE p_level = 'Company' AND c.CompanyID = ANY (v_companies)
    )
    SELECT p_company, coalesce(v_user, 0), p_review_company, p_level,
           row_number() OVER (ORDER BY e.Fault, a.Code, e.Key), e.Key,
           CASE WHEN e.Fault THEN '' ELSE a.Code END,
           CASE WHEN e.Fault THEN 'بدون پیوند کدینگ استاندارد: ' || coalesce(c.NameCompany, '') ELSE a.Name END,
           CASE WHEN e.Fault THEN 'Not linked: ' || coalesce(c.NameCompany, '')
                ELSE coalesce(nullif(a.NameEN, ''), a.Name) END,
           greatest(e.S, 0), greatest(-e.S, 0), e.PD, e.PC, greatest(e.E, 0), greatest(-e.E, 0),
           greatest(e.S, 0) + e.PD, greatest(-e.S, 0) + e.PC,
           greatest(e.SV, 0), greatest(-e.SV, 0), e.PVD, e.PVC, greatest(e.EV, 0), greatest(-e.EV, 0),
           greatest(e.SV, 0) + e.PVD, greatest(-e.SV, 0) + e.PVC,
           CASE WHEN e.Fault THEN '' ELSE a.Code END,
           CASE WHEN e.Fault THEN 'بدون پیوند کدینگ استاندارد: ' || coalesce(c.NameCompany, '') ELSE a.Name END,
           e.Fault
      FROM ended e
      LEFT JOIN names a ON NOT e.Fault AND a.RecNo = e.Key
      LEFT JOIN Tbl_Main_DefineCompany c ON e.Fault AND c.CompanyID = -e.Key
     WHERE (e.PD <> 0 OR e.PC <> 0 OR e.S <> 0 OR e.SV <> 0 OR e.PVD <> 0 OR e.PVC <> 0)
       AND (NOT p_no_zero OR e.E <> 0)
       AND (NOT p_turnover_only OR e.PD <> 0 OR e.PC <> 0);

    RETURN QUERY SELECT * FROM Tbl_Arm_TempAccountPerusal t
                  WHERE t.Backend = pg_backend_pid() ORDER BY t.Seq;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_AccountPerusal FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_AccountPerusal TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Arm_AccountPerusal IS
    'One level of the group ledger''s consolidated or single-company review into the session''s rows of Tbl_Arm_TempAccountPerusal. Called by the group review windows.';
