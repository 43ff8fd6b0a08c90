-- The group account turnover: the group-ledger lines behind one entry of a group review (at its level,
-- under its restrictions) over the period, each with the balance reached after it, written as the user's
-- rows of Tbl_Arm_TempAccountCircuit (replacing the user's previous rows). Returns the number of rows.
--
-- The lines are those of the company and its direct members in the company's chart
-- (dbo.Fun_Arm_StandardLines: members' accounts through their standard links, only the vouchers the user
-- sees), of the voucher states p_states (temporary, checked and definite when null) and companies
-- p_companies, chosen as dbo.SP_Arm_AccountPerusal chooses them for the review's row: by dates every year's
-- up to the end date (the lines before the start and the first year's opening voucher make the opening
-- row), by numbers those of the year p_end_year; opening, closing and close-account vouchers by
-- p_openings, p_closings and p_close_account, the account kinds by p_balance_sheet, p_profit_loss and
-- p_off_balance, and the special filter (issuers, reference numbers of p_advert_year, voucher date, the
-- lines' follow-up date and number, description). So the turnover's lines sum to the review's row. Levels and restrictions name records of the company's chart ('Group', 'Total', 'Moein',
-- 'Formal', 'CostCenter', 'Project'), a branch of the line's company ('Arm') or a member company
-- ('Company'); the Moeins counted are those dbo.Fun_Acc_PerusalMoeins leaves the user, and a detail
-- account, cost centre or activity hidden from the user at a Moein shows no code. A member's line without a
-- link cannot belong to an account of the company's chart; the turnover of a company (or of a branch,
-- without an account restriction) lists it with its own Moein and the fault, never leaves it out. An opening
-- row "مانده از قبل" (the balance before the start date, the opening voucher with it) comes first when
-- p_start_balance is set and the period is by dates. Running balances are window sums.
--
-- With p_analysis the account analysis instead: the company's own lines of the period (no opening row)
-- added to the user's rows of Tbl_Acc_TempDecomposition, marked as the group ledger's (a line already
-- there kept once, the accounting ledger's analysis rows dropped: the two number their lines apart); the
-- turnover's rows are left empty. Returns the rows added.
DROP FUNCTION IF EXISTS dbo.SP_Arm_TurnoverRows(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    integer[], integer[], varchar);
DROP FUNCTION IF EXISTS dbo.SP_Arm_TurnoverRows(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    boolean, integer[], integer[], varchar, boolean, boolean, boolean, boolean, boolean, boolean, integer[],
    integer[], varchar, varchar, varchar, varchar, boolean);
CREATE FUNCTION dbo.SP_Arm_TurnoverRows(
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
    p_companies integer[] DEFAULT NULL,
    p_start_balance boolean DEFAULT true,
    p_states integer[] DEFAULT NULL,
    p_species integer[] DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_openings boolean DEFAULT false,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT true,
    p_balance_sheet boolean DEFAULT true,
    p_profit_loss boolean DEFAULT true,
    p_off_balance boolean DEFAULT true,
    p_issuers integer[] DEFAULT NULL,
    p_adverts integer[] DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_analysis boolean DEFAULT false)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_open boolean := p_groups IS NULL AND p_totals IS NULL AND p_moeins IS NULL AND p_formals IS NULL
                      AND p_cost_centres IS NULL AND p_projects IS NULL AND p_valutas IS NULL
                      AND p_level IN ('Company', 'Arm');
    v_first_year varchar;
    v_rows integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    IF NOT v_installer AND NOT (Main.Fun_HasRight(11022) OR Main.Fun_HasRight(11023)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_end_year IS NULL OR p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta',
                                          'Arm', 'Company') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;

    DELETE FROM Tbl_Arm_TempAccountCircuit t
     WHERE t.Company = p_company AND t.UserID = coalesce(v_user, 0) AND t.RoleName = session_user;
    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    WITH visible AS (
        SELECT m.RecNo
          FROM dbo.Fun_Acc_PerusalMoeins(p_company, CASE WHEN v_installer THEN NULL ELSE v_user END, p_level,
                                         p_groups, p_totals, p_moeins, p_formals, p_cost_centres, p_projects,
                                         p_balance_sheet, p_profit_loss, p_off_balance, false) m),
    lines AS (
        -- The voucher number, year, species, description and currency amounts are the lines' own.
        SELECT l.*, h.AdvertNo, h.Attach, h.DaysNo, h.BuildID, d.Row, d.DateDetection, d.NoDetection, p.Before
          FROM dbo.Fun_Arm_StandardLines(p_company, CASE WHEN NOT p_by_date THEN p_end_year END, true) l
          JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = l.VoucherCompany AND h.RecNo = l.RefRecNo
          JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = l.VoucherCompany AND d.DRecNo = l.DRecNo
         CROSS JOIN LATERAL (
               -- Before the period and inside it as the review counts them (dbo.Fun_Arm_PerusalSums).
               SELECT p_by_date AND p_start_balance AND NOT p_analysis
                      AND (l.DocumentDate COLLATE "C" < p_start_date
                           OR h.CodeDocumentSpecies = 103 AND l.FiscalYear = v_first_year) AS Before,
                      CASE WHEN p_by_date
                           THEN l.DocumentDate COLLATE "C" >= p_start_date
                                AND NOT (h.CodeDocumentSpecies = 103 AND l.FiscalYear = v_first_year)
                           ELSE h.DocumentNo BETWEEN p_start_no AND p_end_no END
                      AND (p_close_account OR h.CodeDocumentSpecies <> 101) AS Inside) p
         WHERE l.DocumentStateNo = ANY (coalesce(p_states, ARRAY[2, 3, 4]))
           AND (p_species IS NULL OR h.CodeDocumentSpecies = ANY (p_species))
           AND (p_companies IS NULL OR l.VoucherCompany = ANY (p_companies))
           AND (NOT p_analysis OR l.VoucherCompany = p_company)
           AND (NOT p_by_date OR l.DocumentDate COLLATE "C" <= p_end_date)
           AND (p.Before OR p.Inside)
           AND (p_closings OR h.CodeDocumentSpecies <> 102)
           AND (p_openings OR h.CodeDocumentSpecies <> 103 OR l.FiscalYear = v_first_year)
           AND (p_issuers IS NULL OR h.IssuantID = ANY (p_issuers))
           AND (p_adverts IS NULL OR h.AdvertNo = ANY (p_adverts)
                AND (p_advert_year IS NULL OR h.FiscalYear = p_advert_year))
           AND (p_document_date IS NULL OR h.DocumentDate = p_document_date)
           AND (p_date_detection IS NULL OR d.DateDetection = p_date_detection)
           AND (p_no_detection IS NULL OR d.NoDetection = p_no_detection)
           AND (p_des IS NULL OR strpos(lower(d.Des), lower(p_des)) > 0)
           AND (p_valutas IS NULL OR l.RNValuta = ANY (p_valutas))
           AND (l.RNMoein IN (SELECT v.RecNo FROM visible v) OR v_open AND l.RNMoein IS NULL)
           AND (p_formals IS NULL OR l.RNFormal = ANY (p_formals))
           AND (p_cost_centres IS NULL OR l.RNCostcenter = ANY (p_cost_centres))
           AND (p_projects IS NULL OR l.RNProject = ANY (p_projects))
           AND (p_arms IS NULL OR l.Branch = ANY (p_arms))),
    opening AS (
        SELECT coalesce(sum(l.Debtor - l.Creditor), 0) AS R, coalesce(sum(l.VDebtor - l.VCreditor), 0) AS V,
               count(*) AS N
          FROM lines l WHERE l.Before),
    shown AS (
        SELECT 0 AS Part, NULL::integer AS VoucherCompany, NULL::integer AS DocumentNo, NULL::integer AS Row,
               NULL::integer AS AdvertNo, NULL::integer AS Attach, NULL::integer AS DaysNo,
               NULL::varchar AS DocumentDate, NULL::varchar AS FiscalYear, NULL::integer AS CodeDocumentSpecies,
               NULL::integer AS Branch, NULL::integer AS DRecNo, NULL::integer AS LineMoein,
               NULL::integer AS RNMoein, NULL::integer AS StateFormal, NULL::integer AS RNFormal,
               NULL::integer AS RNCostcenter, NULL::integer AS RNProject, 'مانده از قبل'::varchar AS Des,
               greatest(o.R, 0) AS Debtor, greatest(-o.R, 0) AS Creditor, greatest(o.V, 0) AS VDebtor,
               greatest(-o.V, 0) AS VCreditor, NULL::varchar AS DateDetection, NULL::varchar AS NoDetection,
               NULL::integer AS BuildID, true AS Linked
          FROM opening o
         WHERE p_by_date AND p_start_balance AND (o.N > 0 OR EXISTS (SELECT 1 FROM lines))
        UNION ALL
        SELECT 1, l.VoucherCompany, l.DocumentNo, l.Row, l.AdvertNo, l.Attach, l.DaysNo, l.DocumentDate,
               l.FiscalYear, l.CodeDocumentSpecies, l.Branch, l.DRecNo, l.LineMoein, l.RNMoein, l.StateFormal,
               l.RNFormal, l.RNCostcenter, l.RNProject, l.Des, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor,
               l.DateDetection, l.NoDetection, l.BuildID, l.Linked
          FROM lines l WHERE NOT l.Before)
    INSERT INTO Tbl_Arm_TempAccountCircuit (
        Company, UserID, Seq, LineCompany, NameCompany, DocumentNo, Row, AdvertNo, Attach, DaysNo, DocumentDate,
        FiscalYear, RNMoein, CodeMoein, NameMoein, CodeFormal, NameFormal, CodeProject, NameProject,
        CodeCostCenter, NameCostCenter, Des, NameDocumentSpecies, NameArm, Debtor, Creditor, DebrisDebtor,
        DebrisCreditor, VDebtor, VCreditor, DebrisVDebtor, DebrisVCreditor, DateDetection, NoDetection, Build,
        DRecNo, Linked, Fault)
    SELECT p_company, coalesce(v_user, 0), row_number() OVER w, s.VoucherCompany, c.NameCompany, s.DocumentNo,
           s.Row, s.AdvertNo, s.Attach, s.DaysNo, s.DocumentDate, s.FiscalYear, s.RNMoein,
           coalesce(m.CodeMoein, mm.CodeMoein), coalesce(m.NameMoein, mm.NameMoein),
           CASE WHEN x.AccessView = 1 THEN '' ELSE f.CodeFormal END,
           CASE WHEN x.AccessView = 1 THEN '' ELSE f.NameFormal END,
           CASE WHEN x.ViewProject = 1 THEN '' ELSE p.CodeProject END,
           CASE WHEN x.ViewProject = 1 THEN '' ELSE p.NameProject END,
           CASE WHEN x.ViewCostCenter = 1 THEN '' ELSE cc.CodeCostCenter END,
           CASE WHEN x.ViewCostCenter = 1 THEN '' ELSE cc.NameCostCenter END,
           s.Des, k.NameDocumentSpecies, a.NameArm, s.Debtor, s.Creditor,
           greatest(sum(s.Debtor - s.Creditor) OVER w, 0), greatest(sum(s.Creditor - s.Debtor) OVER w, 0),
           s.VDebtor, s.VCreditor,
           greatest(sum(s.VDebtor - s.VCreditor) OVER w, 0), greatest(sum(s.VCreditor - s.VDebtor) OVER w, 0),
           s.DateDetection, s.NoDetection, dbo.Fun_Acc_BuildName(s.BuildID), s.DRecNo, s.Linked,
           CASE WHEN s.Linked THEN NULL
                WHEN s.RNMoein IS NULL THEN 'معین شرکت ' || s.VoucherCompany || ' به کدینگ استاندارد متصل نیست'
                ELSE 'تفصیلی، مرکز مسئولیت یا فعالیت شرکت ' || s.VoucherCompany
                     || ' به کدینگ استاندارد متصل نیست' END
      FROM shown s
      LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID = s.VoucherCompany
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = s.RNMoein
      LEFT JOIN Tbl_Acc_DefineMoein mm ON mm.Company = s.VoucherCompany AND mm.RecNo = s.LineMoein
      LEFT JOIN View_Acc_ListFormal f ON f.Company = p_company AND f.RecNo = s.RNFormal
                                     AND f.StateFormal = s.StateFormal
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = p_company AND p.RecNo = s.RNProject
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p_company AND cc.RecNo = s.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineDocumentSpecies k ON k.Company = s.VoucherCompany AND k.RecNo = s.CodeDocumentSpecies
      LEFT JOIN Tbl_Main_DefineArm a ON a.Company = s.VoucherCompany AND a.RecNo = s.Branch
      LEFT JOIN Tbl_Main_AccessDocumentAccounting x
             ON x.Company = p_company AND x.UserID = v_user AND x.System = s.RNMoein
    -- Dates ("yyyy/mm/dd") sort byte by byte, not by the database's collation.
    WINDOW w AS (ORDER BY s.Part, s.DocumentDate COLLATE "C", s.DaysNo, s.VoucherCompany, s.Row, s.DRecNo
                 ROWS UNBOUNDED PRECEDING);
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    IF p_analysis THEN
        DELETE FROM Tbl_Acc_TempDecomposition t
         WHERE t.Company = p_company AND t.UserID = coalesce(v_user, 0) AND t.RoleName = session_user
           AND NOT t.GroupLedger;
        INSERT INTO Tbl_Acc_TempDecomposition (
            Company, UserID, DRecNo, NameGroup, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal,
            CodeCostCenter, NameCostCenter, CodeProject, NameProject, DocumentNo, DocumentDate, FiscalYear, Row,
            AdvertNo, Attach, DaysNo, Des, NameDocumentSpecies, NameArm, Debtor, Creditor, DateDetection,
            NoDetection, GroupLedger)
        SELECT c.Company, c.UserID, c.DRecNo, g.NameGroup, k.NameTotal, c.CodeMoein, c.NameMoein, c.CodeFormal,
               c.NameFormal, c.CodeCostCenter, c.NameCostCenter, c.CodeProject, c.NameProject, c.DocumentNo,
               c.DocumentDate, c.FiscalYear, c.Row, c.AdvertNo, c.Attach, c.DaysNo, c.Des, c.NameDocumentSpecies,
               c.NameArm, c.Debtor, c.Creditor, c.DateDetection, c.NoDetection, true
          FROM Tbl_Arm_TempAccountCircuit c
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = c.Company AND m.RecNo = c.RNMoein
          LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
          LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup
         WHERE c.Company = p_company AND c.UserID = coalesce(v_user, 0) AND c.RoleName = session_user
           AND c.DRecNo IS NOT NULL
         ORDER BY c.Seq
        ON CONFLICT (Company, UserID, DRecNo) DO NOTHING;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        DELETE FROM Tbl_Arm_TempAccountCircuit t
         WHERE t.Company = p_company AND t.UserID = coalesce(v_user, 0) AND t.RoleName = session_user;
    END IF;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_TurnoverRows FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_TurnoverRows TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Arm_TurnoverRows IS
    'The group account turnover: the group lines behind one entry of a group review with running balances, written as the user''s rows of Tbl_Arm_TempAccountCircuit. Called by the group turnover window.';
