-- The account turnover: the lines of one account of the review (at its level, under its restrictions)
-- over the period, each with the balance reached after it, written as the user's rows of
-- Tbl_Acc_TempAccountCircuit (replacing the user's previous rows). Returns the number of rows written.
--
-- The arguments are those of dbo.SP_Acc_AccountPerusal, so the lines counted are the ones behind the
-- review's balances: the account's own record number goes in the restriction of its level. An opening row
-- "مانده از قبل" (the balance before the period) comes first when p_start_balance is set. Amounts are
-- kept as booked, reversal lines with amounts below zero included, and the running balances in rials and
-- in currency are window sums over the same query. The user comes from the session. Where the kept
-- balances serve (Acc.Fun_Acc_ReviewFromBalances) the opening balance is read from them.
-- The variants of the review take their turnover here too: the group restrictions of the review by
-- detail-account groups, its payroll mode (vouchers posted by payroll), and p_budget for the review of
-- budget-linked accounts (Moeins marked for budget reports; lines whose own mark is cleared only with
-- p_budget_all), each row then carrying its line's mark. The voucher filter of the review (states,
-- species, issuers, reference numbers) applies as there.
--
-- p_adjustments, the statements' turnover: the period's classification adjustments (vouchers of species 200,
-- in no review of the ledger) count too, as in the statements' balance of dbo.SP_Fin_AccountPerusal.
--
-- p_book_total, the legal-book turnover of a Kol (p_totals): first the Kol's rows of the legal journal's
-- first summary voucher of the fiscal year p_start_year ("سند افتتاحیه") and of its last ("سند اختتامیه"),
-- debit rows, then credit rows, then the rest, by Kol code; no opening balance row.
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountCircuit(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountCircuit(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean,
    boolean, boolean, integer[], integer[], integer[], integer[]);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountCircuit(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean,
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountCircuit(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean,
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar, varchar, varchar, varchar,
    varchar);
DROP FUNCTION IF EXISTS dbo.SP_Acc_AccountCircuit(integer, text, boolean, varchar, varchar, varchar, integer,
    integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[], boolean,
    boolean, boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[], boolean,
    boolean, boolean, integer[], integer[], integer[], integer[], boolean, varchar, varchar, varchar, varchar,
    varchar, varchar);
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
    p_start_balance boolean DEFAULT true,
    p_group_formals integer[] DEFAULT NULL,
    p_group_cost_formals integer[] DEFAULT NULL,
    p_group_projects integer[] DEFAULT NULL,
    p_budget boolean DEFAULT false,
    p_budget_all boolean DEFAULT false,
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
RETURNS integer
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_first_year varchar;
    v_first_total integer;
    v_last_total integer;
    v_rows integer;
    v_kept boolean := NOT p_book_total
                      AND Acc.Fun_Acc_ReviewFromBalances(p_by_date, p_level, p_formals, p_cost_centres, p_projects,
                                                         p_valutas, p_group_formals, p_group_cost_formals,
                                                         p_group_projects, p_budget, p_payroll, p_issuers, p_adverts)
                      AND p_document_date IS NULL AND p_date_detection IS NULL AND p_no_detection IS NULL
                      AND p_des IS NULL;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    IF p_by_date AND (p_start_date IS NULL OR p_end_date IS NULL)
       OR NOT p_by_date AND (p_end_year IS NULL OR p_start_no IS NULL OR p_end_no IS NULL) THEN
        RAISE EXCEPTION 'بازه گزارش کامل نیست.' USING ERRCODE = '22023';
    END IF;
    IF p_level IS NULL OR p_level NOT IN ('Group', 'Total', 'Moein', 'Formal', 'CostCenter', 'Project', 'Valuta',
                                          'Arm', 'GroupFormal', 'GroupCostFormal', 'GroupProject') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;

    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;

    IF p_book_total THEN
        SELECT min(t.DocumentNo), max(t.DocumentNo) INTO v_first_total, v_last_total
          FROM Tbl_Acc_DocumentTotal t WHERE t.Company = p_company AND t.FiscalYear = p_start_year;
    END IF;

    -- The opening balance then comes from the kept balances, and only the period's lines are read.
    IF v_kept AND NOT current_setting('transaction_read_only')::boolean THEN
        PERFORM Acc.SP_Acc_FoldBalances(p_company);
    END IF;

    DELETE FROM Tbl_Acc_TempAccountCircuit t WHERE t.Company = p_company AND t.UserID = COALESCE(v_user, 0);

    -- A one-shot statement, so the arguments are constants to the planner (see dbo.Fun_Acc_PerusalLines).
    EXECUTE $q$
        WITH lines AS MATERIALIZED (
            SELECT l.*
              FROM Fun_Acc_PerusalLines($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $13, $14, $15, $16, $17, $18,
                                        $19, $20, $21, $22, $23, $24, $25, $26 AND NOT $37, $27, $28, $29, $30,
                                        $31, $45, $46, $47, $48, $49) l
             WHERE l.RNMoein IN (SELECT m.RecNo
                                   FROM Fun_Acc_PerusalMoeins($1, $2, $3, $11, $12, $13, $14, $15, $16, $34, $35,
                                                              $36, $26) m)
               AND NOT ($44 AND l.Before)
            UNION ALL
            SELECT l.*
              FROM Fun_Acc_PerusalLines($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $13, $14, $15, $16, $17, $18,
                                        $19, $20, $21, $22, $23, $24, $25, $26 AND NOT $37, $27, $28, $29, $30,
                                        $31, $45, $46, $47, $48, $49, true) l
             WHERE $50 AND NOT l.Before
               AND l.RNMoein IN (SELECT m.RecNo
                                   FROM Fun_Acc_PerusalMoeins($1, $2, $3, $11, $12, $13, $14, $15, $16, $34, $35,
                                                              $36, $26) m)
        ),
        book AS (
            -- The legal journal's rows of the Kol in its first and last summary vouchers.
            SELECT s.Block, CASE WHEN b.Debtor > b.Creditor THEN 0 WHEN b.Creditor > b.Debtor THEN 1 ELSE 2 END
                       AS Side, b.CodeTotal, b.Debtor, b.Creditor,
                   CASE WHEN s.Block = 0 THEN $40 ELSE b.DocumentDate END::varchar AS DocumentDate,
                   CASE WHEN s.Block = 0 THEN 'سند افتتاحیه' ELSE 'سند اختتامیه' END::varchar AS Des
              FROM (VALUES (0, $41), (1, NULLIF($42, $41))) s (Block, DocumentNo)
              CROSS JOIN LATERAL Fun_Acc_BookLegal($1, $38, $40, COALESCE($43, 2), 25, 0, s.DocumentNo) b
             WHERE $39 AND s.DocumentNo IS NOT NULL AND b.IndexKind = 0 AND b.DocumentNo = s.DocumentNo::varchar
               AND b.CodeTotal IN (SELECT t.CodeTotal FROM Tbl_Acc_DefineTotal t
                                    WHERE t.Company = $1 AND t.RecNo = ANY ($12))
        ),
        opening AS (
            SELECT COALESCE(sum(b.D), 0) - COALESCE(sum(b.C), 0) AS R,
                   COALESCE(sum(b.VD), 0) - COALESCE(sum(b.VC), 0) AS V, count(*) AS N
              FROM (SELECT l.Debtor AS D, l.Creditor AS C, l.VDebtor AS VD, l.VCreditor AS VC
                      FROM lines l WHERE l.Before
                    UNION ALL
                    SELECT s.D, s.C, s.VD, s.VC
                      FROM Acc.Fun_Acc_PerusalSums($1, $2, $5, $6, $8, $13, $18, $22, $23, $24, $25, $28, $29,
                                                   $3, CASE $3 WHEN 'Formal' THEN $14
                                                               WHEN 'CostCenter' THEN $15
                                                               WHEN 'Project' THEN $16 END) s
                     WHERE $44 AND s.Before
                       AND s.RNMoein IN (SELECT m.RecNo
                                           FROM Fun_Acc_PerusalMoeins($1, $2, $3, $11, $12, $13, $14, $15, $16,
                                                                      $34, $35, $36, $26) m)) b
        ),
        shown AS (
            SELECT 0 AS Part, NULL::integer AS Seq, NULL::integer AS HRecNo, NULL::integer AS DocumentNo, NULL::integer AS Row,
                   NULL::integer AS AdvertNo, NULL::integer AS Attach, NULL::integer AS DaysNo,
                   NULL::varchar AS DocumentDate, NULL::varchar AS FiscalYear, NULL::integer AS CodeDocumentSpecies,
                   NULL::integer AS RNArm, NULL::integer AS DRecNo, NULL::integer AS RNMoein,
                   NULL::integer AS RNFormal, NULL::integer AS RNCostcenter, NULL::integer AS RNProject,
                   'مانده از قبل'::varchar AS Des,
                   greatest(o.R, 0) AS Debtor, greatest(-o.R, 0) AS Creditor,
                   greatest(o.V, 0) AS VDebtor, greatest(-o.V, 0) AS VCreditor,
                   NULL::varchar AS DateDetection, NULL::varchar AS NoDetection, NULL::smallint AS BudgetReporting,
                   NULL::integer AS BuildID
              FROM opening o
             WHERE $25 AND NOT $39 AND (o.N > 0 OR EXISTS (SELECT 1 FROM lines))
            UNION ALL
            SELECT 0, (row_number() OVER (ORDER BY k.Block, k.Side, k.CodeTotal))::integer, NULL, NULL, NULL,
                   NULL, NULL, NULL, k.DocumentDate, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, k.Des,
                   k.Debtor, k.Creditor, 0, 0, NULL, NULL, NULL, NULL
              FROM book k
            UNION ALL
            SELECT 1, NULL, l.HRecNo, l.DocumentNo, l.LineRow, l.AdvertNo, l.Attach, l.DaysNo, l.DocumentDate, l.FiscalYear,
                   l.CodeDocumentSpecies, l.RNArm, l.DRecNo, l.RNMoein, l.RNFormal, l.RNCostcenter, l.RNProject,
                   l.Des, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection,
                   l.BudgetReporting, l.BuildID
              FROM lines l WHERE NOT l.Before
        )
        INSERT INTO Tbl_Acc_TempAccountCircuit (
            Company, UserID, Seq, DocumentNo, Row, AdvertNo, Attach, DaysNo, DocumentDate, FiscalYear,
            RNMoein, CodeMoein, NameMoein, CodeFormal, NameFormal, CodeProject, NameProject,
            CodeCostCenter, NameCostCenter, Des, NameDocumentSpecies, NameArm,
            Debtor, Creditor, DebrisDebtor, DebrisCreditor, VDebtor, VCreditor, DebrisVDebtor, DebrisVCreditor,
            DateDetection, NoDetection, Build, DRecNo, BudgetReporting)
        SELECT $1, $38, row_number() OVER w, s.DocumentNo, s.Row, s.AdvertNo, s.Attach, s.DaysNo,
               s.DocumentDate, s.FiscalYear, s.RNMoein, m.CodeMoein, m.NameMoein,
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
               s.DateDetection, s.NoDetection, dbo.Fun_Acc_BuildName(s.BuildID), s.DRecNo,
               CASE WHEN $26 AND s.Part = 1 THEN COALESCE(s.BudgetReporting, 1) END
          FROM shown s
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = $1 AND m.RecNo = s.RNMoein
          LEFT JOIN View_Acc_ListFormal f ON f.Company = $1 AND f.RecNo = s.RNFormal
          LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = $1 AND p.RecNo = s.RNProject
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = $1 AND c.RecNo = s.RNCostcenter
          LEFT JOIN Tbl_Acc_DefineDocumentSpecies k ON k.Company = $1 AND k.RecNo = s.CodeDocumentSpecies
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = $1 AND a.RecNo = s.RNArm
          LEFT JOIN Tbl_Main_AccessDocumentAccounting x
                 ON x.Company = $1 AND x.UserID = $2 AND x.System = s.RNMoein
         WHERE NOT ($32 AND s.Debtor = 0 AND s.Creditor = 0)
        -- Dates ("yyyy/mm/dd") sort byte by byte, not by the database's collation.
        WINDOW w AS (ORDER BY s.Part, s.Seq, s.DocumentDate COLLATE "C", s.DaysNo, s.Row, s.DRecNo
                     ROWS UNBOUNDED PRECEDING)
    $q$
    USING p_company, CASE WHEN v_installer THEN NULL ELSE v_user END, p_level, p_by_date, p_start_date,
          p_end_date, p_end_year, v_first_year, p_start_no, p_end_no, p_groups, p_totals, p_moeins, p_formals,
          p_cost_centres, p_projects, p_valutas, p_arms, p_group_formals, p_group_cost_formals, p_group_projects,
          p_openings, p_closings, p_close_account, p_start_balance, p_budget, p_payroll, p_states, p_species,
          p_issuers, p_adverts, p_no_zero, NULL::boolean, p_balance_sheet, p_profit_loss, p_off_balance,
          p_budget_all, COALESCE(v_user, 0), p_book_total, p_start_year, v_first_total, v_last_total,
          (SELECT s.AccLenTotal FROM Main.Tbl_SystemManager s WHERE s.Company = p_company), v_kept,
          p_document_date, p_date_detection, p_no_detection, p_des, p_advert_year, p_adjustments;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_AccountCircuit FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_AccountCircuit TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_AccountCircuit IS
    'The account turnover: the lines behind one account of the review with running balances, written as the user''s rows of Tbl_Acc_TempAccountCircuit. Called by the account turnover window.';
