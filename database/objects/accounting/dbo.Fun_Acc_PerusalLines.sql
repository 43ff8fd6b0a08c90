-- The voucher lines behind the account review and the account turnover: the lines of the qualifying
-- vouchers of a company up to the end of the period, each marked as before the period or inside it, with
-- the item of the review's level (detail account, cost centre, ..., null above the Moein). One rule for
-- every report that must agree with the review's balances.
--
-- A plain SQL function, so the planner inlines it into the caller's query: the caller runs it from a
-- one-shot statement (EXECUTE ... USING), so the arguments are constants there, the switches that are off
-- fold away, and the plan is the caller's own. It is marked parallel safe (it only reads), or the planner,
-- which judges the statement before inlining, would refuse the caller a parallel plan.
--
-- p_user is the session's user (null for the installation role, which sees every branch and detail);
-- p_first_year the start date of the company's first fiscal year, whose opening voucher is always counted
-- before the period; p_budget_lines keeps only the lines whose own budget mark is not cleared. The
-- Moeins a user may see are dbo.Fun_Acc_PerusalMoeins. The line filter of the review's special filter: the
-- voucher's date, the line's follow-up date and number (each equal, null for any) and a text its description
-- contains; the reference numbers p_adverts are those of the fiscal year p_advert_year when it is given.
-- The statements' classification adjustments (species 200) are in no review: p_adjustments reads them
-- alone, for the financial statements.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_PerusalLines(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[]);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_PerusalLines(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], varchar, varchar, varchar, varchar);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_PerusalLines(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], varchar, varchar, varchar, varchar, varchar);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_PerusalLines(integer, integer, text, boolean, varchar, varchar, varchar,
    varchar, integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], integer[],
    integer[], integer[], boolean, boolean, boolean, boolean, boolean, boolean, integer[], integer[], integer[],
    integer[], varchar, varchar, varchar, varchar, varchar, boolean);
CREATE FUNCTION dbo.Fun_Acc_PerusalLines(
    p_company integer,
    p_user integer,
    p_level text,
    p_by_date boolean,
    p_start_date varchar,
    p_end_date varchar,
    p_end_year varchar,
    p_first_year varchar,
    p_start_no integer,
    p_end_no integer,
    p_moeins integer[],
    p_formals integer[],
    p_cost_centres integer[],
    p_projects integer[],
    p_valutas integer[],
    p_arms integer[],
    p_group_formals integer[],
    p_group_cost_formals integer[],
    p_group_projects integer[],
    p_openings boolean,
    p_closings boolean,
    p_close_account boolean,
    p_start_balance boolean,
    p_budget_lines boolean,
    p_payroll boolean,
    p_states integer[],
    p_species integer[],
    p_issuers integer[],
    p_adverts integer[],
    p_document_date varchar DEFAULT NULL,
    p_date_detection varchar DEFAULT NULL,
    p_no_detection varchar DEFAULT NULL,
    p_des varchar DEFAULT NULL,
    p_advert_year varchar DEFAULT NULL,
    p_adjustments boolean DEFAULT false)
RETURNS TABLE (Before boolean, Item integer, HRecNo integer, DocumentNo integer, LineRow integer, AdvertNo integer,
               Attach integer, DaysNo integer, DocumentDate varchar, FiscalYear varchar,
               CodeDocumentSpecies integer, RNArm integer, DRecNo integer, RNMoein integer, RNFormal integer,
               RNCostcenter integer, RNProject integer, Des varchar, Debtor numeric, Creditor numeric,
               VDebtor numeric, VCreditor numeric, DateDetection varchar, NoDetection varchar,
               BudgetReporting smallint, BuildID integer)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT p.Before, i.Item, h.RecNo, h.DocumentNo, d.Row, h.AdvertNo, h.Attach, h.DaysNo,
           h.DocumentDate::varchar, h.FiscalYear::varchar, h.CodeDocumentSpecies::integer, i.RNArm, d.DRecNo,
           d.RNMoein, i.RNFormal, d.RNCostcenter, d.RNProject, d.Des::varchar, d.Debtor, d.Creditor, d.VDebtor,
           d.VCreditor, d.DateDetection::varchar, d.NoDetection::varchar, d.BudgetReporting, h.BuildID
      FROM dbo.Tbl_Acc_DetailDocumentAccounting d
      JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     CROSS JOIN LATERAL (
            -- The line's detail account is its first present detail reference; its branch its own, else
            -- the voucher's.
            SELECT COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                            d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) AS RNFormal,
                   COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0)) AS RNArm) f
     CROSS JOIN LATERAL (
            SELECT f.RNFormal, f.RNArm,
                   -- A cost centre or project of 0 is none, as the kept detail balances take it.
                   CASE p_level WHEN 'Formal' THEN f.RNFormal
                                WHEN 'CostCenter' THEN NULLIF(d.RNCostcenter, 0)
                                WHEN 'Project' THEN NULLIF(d.RNProject, 0)
                                WHEN 'Valuta' THEN d.RNValuta
                                WHEN 'Arm' THEN f.RNArm
                                WHEN 'GroupFormal' THEN d.RNGroupFormal
                                WHEN 'GroupCostFormal' THEN d.RNGroupCostFormal
                                WHEN 'GroupProject' THEN d.RNGroupProjectFormal END AS Item) i
     CROSS JOIN LATERAL (
            -- Before the period: by dates, the earlier vouchers and the first year's opening voucher; by
            -- numbers, the earlier years and the lower numbers of the year.
            SELECT p_start_balance AND CASE WHEN p_by_date
                       THEN h.DocumentDate < p_start_date OR h.CodeDocumentSpecies = 103 AND h.FiscalYear = p_first_year
                       ELSE h.FiscalYear < p_end_year OR h.FiscalYear = p_end_year AND h.DocumentNo < p_start_no
                   END AS Before,
                   CASE WHEN p_by_date
                       THEN h.DocumentDate >= p_start_date
                            AND NOT (h.CodeDocumentSpecies = 103 AND h.FiscalYear = p_first_year)
                       ELSE h.FiscalYear = p_end_year AND h.DocumentNo >= p_start_no
                   END AND (p_close_account OR h.CodeDocumentSpecies <> 101) AS Inside) p
     WHERE d.Company = p_company AND h.Company = p_company
       AND h.DocumentStateNo <> 1
       AND CASE WHEN p_adjustments THEN h.CodeDocumentSpecies = 200 ELSE h.CodeDocumentSpecies IS DISTINCT FROM 200 END
       AND CASE WHEN p_by_date THEN h.DocumentDate <= p_end_date
                ELSE h.FiscalYear < p_end_year OR h.FiscalYear = p_end_year AND h.DocumentNo <= p_end_no END
       AND (p.Before OR p.Inside)
       AND (p_closings OR h.CodeDocumentSpecies IS DISTINCT FROM 102)
       AND (p_openings OR h.CodeDocumentSpecies IS DISTINCT FROM 103 OR h.FiscalYear = p_first_year)
       AND (NOT p_payroll OR h.BuildID = 3)
       AND (p_states IS NULL OR h.DocumentStateNo = ANY (p_states))
       AND (p_species IS NULL OR h.CodeDocumentSpecies = ANY (p_species))
       AND (p_issuers IS NULL OR h.IssuantID = ANY (p_issuers))
       AND (p_adverts IS NULL OR h.AdvertNo = ANY (p_adverts) AND (p_advert_year IS NULL OR h.FiscalYear = p_advert_year))
       AND (p_document_date IS NULL OR h.DocumentDate = p_document_date)
       AND (p_date_detection IS NULL OR d.DateDetection = p_date_detection)
       AND (p_no_detection IS NULL OR d.NoDetection = p_no_detection)
       AND (p_des IS NULL OR strpos(lower(d.Des), lower(p_des)) > 0)
       AND (p_moeins IS NULL OR d.RNMoein = ANY (p_moeins))
       AND (p_formals IS NULL OR f.RNFormal = ANY (p_formals))
       AND (p_cost_centres IS NULL OR d.RNCostcenter = ANY (p_cost_centres))
       AND (p_projects IS NULL OR d.RNProject = ANY (p_projects))
       AND (p_valutas IS NULL OR d.RNValuta = ANY (p_valutas))
       AND (p_arms IS NULL OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) = ANY (p_arms))
       AND (p_group_formals IS NULL OR d.RNGroupFormal = ANY (p_group_formals))
       AND (p_group_cost_formals IS NULL OR d.RNGroupCostFormal = ANY (p_group_cost_formals))
       AND (p_group_projects IS NULL OR d.RNGroupProjectFormal = ANY (p_group_projects))
       AND (NOT p_budget_lines OR COALESCE(d.BudgetReporting, 1) = 1)
       AND (p_level IN ('Group', 'Total', 'Moein') OR i.Item IS NOT NULL)
       -- A line of a branch counts only for users who may report on that branch.
       AND (p_user IS NULL OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm, 0) = 0
            OR COALESCE(NULLIF(d.DRNArm, 0), h.RNArm) IN (
                   SELECT a.RNArm FROM dbo.Tbl_Main_ArmUsers a
                    WHERE a.Company = p_company AND a.UserID = p_user AND a.AccessReport = 1))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_PerusalLines FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_PerusalLines TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_PerusalLines IS
    'The voucher lines behind the account review and turnover, before or inside the period, with the item of the level. Called by dbo.SP_Acc_AccountPerusal and dbo.SP_Acc_AccountCircuit.';
