-- The account turnover: the lines of one account of the review (at its level, under its restrictions)
-- over the period, each with the balance reached after it, written as the user's rows of
-- Tbl_Acc_TempAccountCircuit (replacing the user's previous rows). Returns the number of rows written.
--
-- The arguments are those of dbo.SP_Acc_AccountPerusal, so the lines counted are the ones behind the
-- review's balances: the account's own record number goes in the restriction of its level. An opening row
-- "مانده از قبل" (the balance before the period) comes first when p_start_balance is set. Amounts are
-- kept as booked, reversal lines with amounts below zero included, and the running balances in rials and
-- in currency are window sums over the same query. The user comes from the session.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_AccountCircuit(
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
    p_openings boolean DEFAULT false,
    p_closings boolean DEFAULT false,
    p_close_account boolean DEFAULT false,
    p_balance_sheet boolean DEFAULT true,
    p_profit_loss boolean DEFAULT true,
    p_off_balance boolean DEFAULT true,
    p_start_balance boolean DEFAULT true)
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_item text;
    v_before text;
    v_inside text;
    v_period text;
    v_where text := '';
    v_rows integer;
    v_formal constant text := 'COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, '
                              'd.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)';
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    v_item := CASE p_level
        WHEN 'Group' THEN '' WHEN 'Total' THEN '' WHEN 'Moein' THEN ''
        WHEN 'Formal' THEN v_formal
        WHEN 'CostCenter' THEN 'd.RNCostcenter'
        WHEN 'Project' THEN 'd.RNProject'
        WHEN 'Valuta' THEN 'd.RNValuta'
        WHEN 'Arm' THEN 'COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0))'
    END;
    IF v_item IS NULL THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    v_user := COALESCE(v_user, 0);

    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    -- Before and inside the period as the review counts them.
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

    -- Restrictions on the line itself, so that an index on the reference serves a single account.
    IF p_moeins IS NOT NULL THEN v_where := v_where || ' AND d.RNMoein = ANY ($17)'; END IF;
    IF p_formals IS NOT NULL THEN v_where := v_where || format(' AND %s = ANY ($8)', v_formal); END IF;
    IF p_cost_centres IS NOT NULL THEN v_where := v_where || ' AND d.RNCostcenter = ANY ($9)'; END IF;
    IF p_projects IS NOT NULL THEN v_where := v_where || ' AND d.RNProject = ANY ($10)'; END IF;
    IF p_valutas IS NOT NULL THEN v_where := v_where || ' AND d.RNValuta = ANY ($11)'; END IF;
    IF p_arms IS NOT NULL THEN
        v_where := v_where || ' AND COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) = ANY ($12)';
    END IF;
    IF v_item <> '' THEN
        v_where := v_where || format(' AND %s IS NOT NULL', v_item);
    END IF;
    IF NOT v_installer THEN
        v_where := v_where || ' AND (COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0 OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm)'
                   ' IN (SELECT a.RNArm FROM Tbl_Main_ArmUsers a WHERE a.Company = $13 AND a.UserID = $14'
                   ' AND a.AccessReport = 1))';
    END IF;

    DELETE FROM Tbl_Acc_TempAccountCircuit t WHERE t.Company = p_company AND t.UserID = v_user;

    EXECUTE format($q$
        WITH moeins AS (
            -- The Moeins the restrictions, the group kinds and the user's view rights leave.
            SELECT m.RecNo, m.CodeMoein, m.NameMoein
              FROM Tbl_Acc_DefineMoein m
              JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
              JOIN Tbl_Acc_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
             WHERE m.Company = $13
               AND ($15::integer[] IS NULL OR g.RecNo = ANY ($15))
               AND ($16::integer[] IS NULL OR t.RecNo = ANY ($16))
               AND ($17::integer[] IS NULL OR m.RecNo = ANY ($17))
               AND ($18 OR g.TypeAccount <> 0) AND ($19 OR g.TypeAccount <> 1) AND ($20 OR g.TypeAccount <> 2)
               AND NOT EXISTS (
                     SELECT 1 FROM Tbl_Main_AccessDocumentAccounting x
                      WHERE x.Company = $13 AND x.UserID = $14 AND x.System = m.RecNo
                        AND CASE WHEN %1$L = 'Formal' OR $8::integer[] IS NOT NULL THEN x.AccessView = 1
                                 WHEN %1$L = 'CostCenter' OR $9::integer[] IS NOT NULL THEN x.ViewCostCenter = 1
                                 WHEN %1$L = 'Project' OR $10::integer[] IS NOT NULL THEN x.ViewProject = 1
                                 ELSE false END)
        ),
        lines AS MATERIALIZED (
            SELECT %2$s AS Before, h.RecNo AS HRecNo, h.DocumentNo, d.Row, h.AdvertNo, h.Attach, h.DaysNo,
                   h.DocumentDate, h.FiscalYear, h.CodeDocumentSpecies, COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) AS RNArm,
                   d.DRecNo, d.RNMoein, %6$s AS RNFormal, d.RNCostcenter, d.RNProject, d.Des,
                   d.Debtor, d.Creditor, d.VDebtor, d.VCreditor, d.DateDetection, d.NoDetection
              FROM Tbl_Acc_DetailDocumentAccounting d
              JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
             WHERE d.Company = $13 AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies IS DISTINCT FROM 200
               AND %4$s AND (%2$s OR %3$s)
               AND ($22 OR h.CodeDocumentSpecies IS DISTINCT FROM 102)
               AND ($21 OR h.CodeDocumentSpecies IS DISTINCT FROM 103 OR h.FiscalYear = $4)
               AND d.RNMoein IN (SELECT RecNo FROM moeins) %5$s
        ),
        opening AS (
            SELECT COALESCE(sum(l.Debtor), 0) - COALESCE(sum(l.Creditor), 0) AS R,
                   COALESCE(sum(l.VDebtor), 0) - COALESCE(sum(l.VCreditor), 0) AS V
              FROM lines l WHERE l.Before
        ),
        shown AS (
            SELECT 0 AS Part, NULL::integer AS HRecNo, NULL::integer AS DocumentNo, NULL::integer AS Row,
                   NULL::integer AS AdvertNo, NULL::integer AS Attach, NULL::integer AS DaysNo,
                   NULL::varchar AS DocumentDate, NULL::varchar AS FiscalYear, NULL::integer AS CodeDocumentSpecies,
                   NULL::integer AS RNArm, NULL::integer AS DRecNo, NULL::integer AS RNMoein,
                   NULL::integer AS RNFormal, NULL::integer AS RNCostcenter, NULL::integer AS RNProject,
                   'مانده از قبل'::varchar AS Des,
                   greatest(o.R, 0) AS Debtor, greatest(-o.R, 0) AS Creditor,
                   greatest(o.V, 0) AS VDebtor, greatest(-o.V, 0) AS VCreditor,
                   NULL::varchar AS DateDetection, NULL::varchar AS NoDetection
              FROM opening o
             WHERE %7$s AND EXISTS (SELECT 1 FROM lines)
            UNION ALL
            SELECT 1, l.HRecNo, l.DocumentNo, l.Row, l.AdvertNo, l.Attach, l.DaysNo, l.DocumentDate, l.FiscalYear,
                   l.CodeDocumentSpecies, l.RNArm, l.DRecNo, l.RNMoein, l.RNFormal, l.RNCostcenter, l.RNProject,
                   l.Des, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection
              FROM lines l WHERE NOT l.Before
        )
        INSERT INTO Tbl_Acc_TempAccountCircuit (
            Company, UserID, Seq, DocumentNo, Row, AdvertNo, Attach, DaysNo, DocumentDate, FiscalYear,
            RNMoein, CodeMoein, NameMoein, CodeFormal, NameFormal, CodeProject, NameProject,
            CodeCostCenter, NameCostCenter, Des, NameDocumentSpecies, NameArm,
            Debtor, Creditor, DebrisDebtor, DebrisCreditor, VDebtor, VCreditor, DebrisVDebtor, DebrisVCreditor,
            DateDetection, NoDetection, Build, DRecNo)
        SELECT $13, $14, row_number() OVER w, s.DocumentNo, s.Row, s.AdvertNo, s.Attach, s.DaysNo, s.DocumentDate,
               s.FiscalYear, s.RNMoein, m.CodeMoein, m.NameMoein,
               CASE WHEN x.AccessView = 1 THEN '' ELSE f.CodeFormal END,
               CASE WHEN x.AccessView = 1 THEN '' ELSE f.NameFormal END,
               CASE WHEN x.ViewProject = 1 THEN '' ELSE p.CodeProject END,
               CASE WHEN x.ViewProject = 1 THEN '' ELSE p.NameProject END,
               CASE WHEN x.ViewCostCenter = 1 THEN '' ELSE c.CodeCostCenter END,
               CASE WHEN x.ViewCostCenter = 1 THEN '' ELSE c.NameCostCenter END,
               s.Des, k.NameDocumentSpecies, a.NameArm,
               s.Debtor, s.Creditor,
               greatest(sum(s.Debtor - s.Creditor) OVER w, 0), greatest(sum(s.Creditor - s.Debtor) OVER w, 0),
               s.VDebtor, s.VCreditor,
               greatest(sum(s.VDebtor - s.VCreditor) OVER w, 0), greatest(sum(s.VCreditor - s.VDebtor) OVER w, 0),
               s.DateDetection, s.NoDetection, v.Build, s.DRecNo
          FROM shown s
          LEFT JOIN moeins m ON m.RecNo = s.RNMoein
          LEFT JOIN View_Acc_ListFormal f ON f.Company = $13 AND f.RecNo = s.RNFormal
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = $13 AND p.RecNo = s.RNProject
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = $13 AND c.RecNo = s.RNCostcenter
          LEFT JOIN Tbl_Acc_DefineDocumentSpecies k ON k.Company = $13 AND k.RecNo = s.CodeDocumentSpecies
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = $13 AND a.RecNo = s.RNArm
          LEFT JOIN VIEW_Acc_HeadDocumentAccounting v ON v.Company = $13 AND v.RecNo = s.HRecNo
          LEFT JOIN Tbl_Main_AccessDocumentAccounting x
                 ON x.Company = $13 AND x.UserID = $14 AND x.System = s.RNMoein
         WHERE NOT ($23 AND s.Debtor = 0 AND s.Creditor = 0)
        WINDOW w AS (ORDER BY s.Part, s.DocumentDate, s.DaysNo, s.Row, s.DRecNo ROWS UNBOUNDED PRECEDING)
    $q$, p_level, v_before, v_inside, v_period, v_where, v_formal, CASE WHEN p_start_balance THEN 'true' ELSE 'false' END)
    USING p_start_date, p_end_date, p_end_year, v_first_year, p_close_account, p_start_no, p_end_no,
          p_formals, p_cost_centres, p_projects, p_valutas, p_arms, p_company, v_user,
          p_groups, p_totals, p_moeins, p_balance_sheet, p_profit_loss, p_off_balance, p_openings, p_closings,
          p_no_zero;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AccountCircuit FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AccountCircuit TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AccountCircuit IS
    'The account turnover: the lines behind one account of the review with running balances, written as the user''s rows of Tbl_Acc_TempAccountCircuit. Called by the account turnover window.';
