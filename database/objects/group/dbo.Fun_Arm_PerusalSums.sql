-- The sums per item of one level of dbo.SP_Arm_AccountPerusal (its arguments and the reader's values it works
-- out once, named as there), for the lines of the review: the balance before the period (S, SV) and the
-- period's debits and credits (PD, PC, PVD, PVC), a fault row keyed by its company negated. Apart from the
-- review's INSERT, which is never planned in parallel: RETURN QUERY reads the lines with the server's workers.
-- Planned for each call's own values (a generic plan keeps the level's CASE and reads the lines serially).
-- Takes the reader's visibility as arguments, so no user role may call it.
DROP FUNCTION IF EXISTS dbo.Fun_Arm_PerusalSums;
CREATE FUNCTION dbo.Fun_Arm_PerusalSums(
    v_chart integer, v_installer boolean, p_company integer, v_user integer, v_group integer[], v_arms boolean,
    v_hidden integer[], v_companies integer[], v_first_year varchar, v_moeins integer[], v_totals integer[],
    v_groups integer[], p_level text, p_by_date boolean, p_start_date varchar, p_end_date varchar,
    p_end_year varchar, p_start_no integer, p_end_no integer, p_groups integer[], p_totals integer[],
    p_moeins integer[], p_formals integer[], p_cost_centres integer[], p_projects integer[], p_valutas integer[],
    p_arms integer[], p_companies integer[], p_openings boolean, p_closings boolean, p_close_account boolean,
    p_start_balance boolean, p_states integer[], p_species integer[], p_issuers integer[], p_des varchar)
RETURNS TABLE (Key integer, Fault boolean, S numeric, SV numeric, PD numeric, PC numeric, PVD numeric,
               PVC numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
      WITH lines AS (
          SELECT l.*, p.Before,
                 -- The line's item of the level in the reviewed chart (above the detail levels its Moein);
                 -- null where it has none.
                 CASE p_level WHEN 'Group' THEN l.RNMoein WHEN 'Total' THEN l.RNMoein WHEN 'Moein' THEN l.RNMoein
                              WHEN 'Formal' THEN l.RNFormal WHEN 'CostCenter' THEN l.RNCostcenter
                              WHEN 'Project' THEN l.RNProject WHEN 'Valuta' THEN l.RNValuta
                              WHEN 'Arm' THEN nullif(l.Branch, 0) WHEN 'Company' THEN l.VoucherCompany END AS Item,
                 -- Whether the line has an item of the level in its own chart (a member's without a link is a
                 -- fault, not an absence).
                 CASE p_level WHEN 'Formal' THEN l.StateFormal IS NOT NULL
                              WHEN 'CostCenter' THEN l.RNCostcenter IS NOT NULL OR NOT l.Linked
                              WHEN 'Project' THEN l.RNProject IS NOT NULL OR NOT l.Linked
                              WHEN 'Valuta' THEN l.HasValuta WHEN 'Arm' THEN false ELSE true END AS HasItem
            FROM dbo.Fun_Arm_StandardLinesFor(v_chart, NULL, v_installer, p_company, v_user, v_group, v_arms,
                                              v_hidden) l
           CROSS JOIN LATERAL (
                 -- Before the period: by dates the earlier vouchers and the first year's opening voucher; by
                 -- numbers the earlier years and the lower numbers of the year. Solar dates and years compare
                 -- by their bytes, in their own order, without the database's slower ICU collation.
                 SELECT p_start_balance AND CASE WHEN p_by_date
                            THEN l.DocumentDate COLLATE "C" < p_start_date
                                 OR l.CodeDocumentSpecies = 103 AND l.FiscalYear = v_first_year
                            ELSE l.FiscalYear COLLATE "C" < p_end_year
                                 OR l.FiscalYear = p_end_year AND l.DocumentNo < p_start_no
                        END AS Before,
                        CASE WHEN p_by_date
                            THEN l.DocumentDate COLLATE "C" >= p_start_date
                                 AND NOT (l.CodeDocumentSpecies = 103 AND l.FiscalYear = v_first_year)
                            ELSE l.FiscalYear = p_end_year AND l.DocumentNo >= p_start_no
                        END AND (p_close_account OR l.CodeDocumentSpecies <> 101) AS Inside) p
           WHERE l.VoucherCompany = ANY (v_companies)
             AND l.DocumentStateNo <> 1
             AND CASE WHEN p_by_date THEN l.DocumentDate COLLATE "C" <= p_end_date
                      ELSE l.FiscalYear COLLATE "C" < p_end_year
                           OR l.FiscalYear = p_end_year AND l.DocumentNo <= p_end_no END
             AND (p.Before OR p.Inside)
             AND (p_closings OR l.CodeDocumentSpecies <> 102)
             AND (p_openings OR l.CodeDocumentSpecies <> 103 OR l.FiscalYear = v_first_year)
             AND (p_states IS NULL OR l.DocumentStateNo = ANY (p_states))
             AND (p_species IS NULL OR l.CodeDocumentSpecies = ANY (p_species))
             AND (p_issuers IS NULL OR l.IssuantID = ANY (p_issuers))
             AND (p_des IS NULL OR strpos(lower(l.Des), lower(p_des)) > 0)
             AND (p_formals IS NULL OR l.RNFormal = ANY (p_formals))
             AND (p_cost_centres IS NULL OR l.RNCostcenter = ANY (p_cost_centres))
             AND (p_projects IS NULL OR l.RNProject = ANY (p_projects))
             AND (p_valutas IS NULL OR l.RNValuta = ANY (p_valutas))
             AND (p_arms IS NULL OR l.Branch = ANY (p_arms))
             AND (p_companies IS NULL OR l.VoucherCompany = ANY (p_companies))
      ),
      keyed AS (
          SELECT CASE WHEN l.RNMoein IS NULL OR l.Item IS NULL THEN -l.VoucherCompany
                      ELSE CASE p_level WHEN 'Group' THEN m.RefGroup WHEN 'Total' THEN m.RefTotal
                                        WHEN 'Moein' THEN m.RecNo ELSE l.Item END END AS Key,
                 l.Item IS NULL OR l.RNMoein IS NULL AS Fault, l.Before, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor
            FROM lines l
            LEFT JOIN unnest(v_moeins, v_totals, v_groups) AS m (RecNo, RefTotal, RefGroup) ON m.RecNo = l.RNMoein
           -- A line the chart's restrictions leave out is not the review's; one without a link in the reviewed
           -- chart cannot be placed there, and is a fault unless the review is narrowed to some accounts.
           WHERE (m.RecNo IS NOT NULL OR l.RNMoein IS NULL AND p_groups IS NULL AND p_totals IS NULL
                  AND p_moeins IS NULL)
             AND (l.Item IS NOT NULL OR l.HasItem)
             -- A fault has no Moein, detail, cost centre or project to be restricted by.
             AND (l.Item IS NOT NULL OR (p_formals IS NULL AND p_cost_centres IS NULL AND p_projects IS NULL
                                         AND p_valutas IS NULL AND p_arms IS NULL))
      ),
      sums AS (
          SELECT k.Key, bool_or(k.Fault) AS Fault,
                 coalesce(sum(k.Debtor - k.Creditor) FILTER (WHERE k.Before), 0) AS S,
                 coalesce(sum(k.VDebtor - k.VCreditor) FILTER (WHERE k.Before), 0) AS SV,
                 coalesce(sum(k.Debtor) FILTER (WHERE NOT k.Before), 0) AS PD,
                 coalesce(sum(k.Creditor) FILTER (WHERE NOT k.Before), 0) AS PC,
                 coalesce(sum(k.VDebtor) FILTER (WHERE NOT k.Before), 0) AS PVD,
                 coalesce(sum(k.VCreditor) FILTER (WHERE NOT k.Before), 0) AS PVC
            FROM keyed k
           GROUP BY k.Key
      )
    SELECT s.Key, s.Fault, s.S, s.SV, s.PD, s.PC, s.PVD, s.PVC FROM sums s;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_PerusalSums FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_PerusalSums IS
    'The sums per item of one level of the group ledger''s account review. Called by dbo.SP_Arm_AccountPerusal.';
