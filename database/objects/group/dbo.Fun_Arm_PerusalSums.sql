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
    p_start_balance boolean, p_states integer[], p_species integer[], p_issuers integer[], p_des varchar,
    p_adverts integer[], p_advert_year varchar, p_document_date varchar, p_date_detection varchar,
    p_no_detection varchar)
RETURNS TABLE (Key integer, Fault boolean, S numeric, SV numeric, PD numeric, PC numeric, PVD numeric,
               PVC numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
DECLARE
    -- The line columns the level, a restriction or the hidden bank accounts need: only these are summed
    -- apart (the others stand as null), so the lines fall into few groups. Whether a line is linked (the
    -- cost centre and activity levels) needs its detail account, cost centre and activity.
    v_details boolean := p_level IN ('Formal', 'CostCenter', 'Project') OR p_formals IS NOT NULL
                         OR cardinality(v_hidden) > 0;
    v_centre boolean := p_level IN ('CostCenter', 'Project') OR p_cost_centres IS NOT NULL;
    v_project boolean := p_level IN ('CostCenter', 'Project') OR p_projects IS NOT NULL;
    v_valuta boolean := p_level = 'Valuta' OR p_valutas IS NOT NULL;
    v_branch boolean := p_level = 'Arm' OR p_arms IS NOT NULL;
BEGIN
    RETURN QUERY
      WITH raw AS (
          -- The lines summed on their own columns before any link is looked up: the planner knows these
          -- columns' spread (a key worked out through the links it takes for one a line, and sorts them).
          SELECT h.Company, d.RNMoein,
                 CASE WHEN v_details THEN x.Kind END AS Kind, CASE WHEN v_details THEN x.Detail END AS Detail,
                 CASE WHEN v_centre THEN d.RNCostCenter END AS RNCostCenter,
                 CASE WHEN v_project THEN d.RNProject END AS RNProject,
                 CASE WHEN v_valuta THEN d.RNValuta END AS RNValuta,
                 CASE WHEN v_branch THEN coalesce(nullif(d.DRNArm, 0), h.RNArm, 0) END AS Branch,
                 -- Weighed once a line (as a key, not in each sum's filter).
                 p.Before, sum(d.Debtor) AS D, sum(d.Creditor) AS C, sum(d.VDebtor) AS VD, sum(d.VCreditor) AS VC
            FROM dbo.Tbl_Arm_HeadDocumentAccounting h
            JOIN dbo.Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
           CROSS JOIN LATERAL dbo.Fun_Arm_LineDetail(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility,
                                                     d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash,
                                                     d.RNSaleGroupObject, d.RNSaleGroupCustomer) x
           CROSS JOIN LATERAL (
                 -- Before the period: by dates the earlier vouchers and the first year's opening voucher; by
                 -- numbers the earlier years and the lower numbers of the year. Solar dates and years compare
                 -- by their bytes, in their own order, without the database's slower ICU collation.
                 SELECT p_start_balance AND CASE WHEN p_by_date
                            THEN h.DocumentDate COLLATE "C" < p_start_date
                                 OR h.CodeDocumentSpecies = 103 AND h.FiscalYear = v_first_year
                            ELSE h.FiscalYear COLLATE "C" < p_end_year
                                 OR h.FiscalYear = p_end_year AND h.DocumentNo < p_start_no
                        END AS Before,
                        CASE WHEN p_by_date
                            THEN h.DocumentDate COLLATE "C" >= p_start_date
                                 AND NOT (h.CodeDocumentSpecies = 103 AND h.FiscalYear = v_first_year)
                            ELSE h.FiscalYear = p_end_year AND h.DocumentNo >= p_start_no
                        END AND (p_close_account OR h.CodeDocumentSpecies <> 101) AS Inside) p
           -- The reviewed company and, aggregated, its direct members (dbo.Fun_Arm_GroupCompanies).
           WHERE h.Company = ANY (v_companies)
             AND d.Company = ANY (v_companies)
             AND h.CodeDocumentSpecies <> 200
             AND (v_installer OR dbo.Fun_Arm_DocumentVisibleFor(h.Company, h.RNArm, h.IssuantID, p_company, v_user,
                                                                v_group, v_arms))
             AND h.DocumentStateNo <> 1
             AND CASE WHEN p_by_date THEN h.DocumentDate COLLATE "C" <= p_end_date
                      ELSE h.FiscalYear COLLATE "C" < p_end_year
                           OR h.FiscalYear = p_end_year AND h.DocumentNo <= p_end_no END
             AND (p.Before OR p.Inside)
             AND (p_closings OR h.CodeDocumentSpecies <> 102)
             AND (p_openings OR h.CodeDocumentSpecies <> 103 OR h.FiscalYear = v_first_year)
             AND (p_states IS NULL OR h.DocumentStateNo = ANY (p_states))
             AND (p_species IS NULL OR h.CodeDocumentSpecies = ANY (p_species))
             AND (p_issuers IS NULL OR h.IssuantID = ANY (p_issuers))
             AND (p_des IS NULL OR strpos(lower(d.Des), lower(p_des)) > 0)
             -- The special filter: vouchers by reference number (of one fiscal year when given), date, and the
             -- lines' follow-up date and number.
             AND (p_adverts IS NULL OR h.AdvertNo = ANY (p_adverts)
                  AND (p_advert_year IS NULL OR h.FiscalYear = p_advert_year))
             AND (p_document_date IS NULL OR h.DocumentDate = p_document_date)
             AND (p_date_detection IS NULL OR d.DateDetection = p_date_detection)
             AND (p_no_detection IS NULL OR d.NoDetection = p_no_detection)
             AND (p_companies IS NULL OR h.Company = ANY (p_companies))
           GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9
      ),
      lines AS (
          -- Each group in the reviewed chart, as dbo.Fun_Arm_StandardLinesFor places a line: a member's
          -- Moein, detail account, cost centre, activity and currency through their links.
          SELECT r.Company, r.RNMoein, r.RNCostCenter, r.RNProject, r.RNValuta, r.Branch, r.Before, r.D, r.C,
                 r.VD, r.VC, own.v AS Own, r.Kind AS StateFormal,
                 CASE WHEN own.v THEN r.RNMoein WHEN m.RefMasterCompany = v_chart THEN m.RefMasterKey END
                     AS ChartMoein,
                 CASE WHEN own.v THEN r.Detail ELSE f.RefMasterKey END AS RNFormal,
                 CASE WHEN own.v THEN nullif(r.RNCostCenter, 0) ELSE c.RefMasterKey END AS ChartCostCenter,
                 CASE WHEN own.v THEN nullif(r.RNProject, 0) ELSE j.RefMasterKey END AS ChartProject,
                 CASE WHEN own.v THEN nullif(r.RNValuta, 0) ELSE v.RefMasterKey END AS ChartValuta
            FROM raw r
           CROSS JOIN LATERAL (SELECT r.Company = v_chart AS v) own
            LEFT JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = r.Company AND m.RecNo = r.RNMoein
            LEFT JOIN dbo.View_Arm_FormalLinks f ON NOT own.v AND f.Company = r.Company
                                                AND f.StateFormal = r.Kind AND f.RecNo = r.Detail
                                                AND f.RefMasterCompany = v_chart
            LEFT JOIN dbo.Tbl_Acc_DefineCostCenter c ON NOT own.v AND c.Company = r.Company
                                                    AND c.RecNo = r.RNCostCenter AND c.RefMasterCompany = v_chart
            LEFT JOIN dbo.Tbl_Acc_DefineProject j ON NOT own.v AND j.Company = r.Company AND j.RecNo = r.RNProject
                                                 AND j.RefMasterCompany = v_chart
            LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON NOT own.v AND v.Company = r.Company AND v.RecNo = r.RNValuta
                                                AND v.RefMasterCompany = v_chart
      ),
      placed AS (
          SELECT l.*,
                 -- The line's item of the level in the reviewed chart (above the detail levels its Moein);
                 -- null where it has none.
                 CASE p_level WHEN 'Group' THEN l.ChartMoein WHEN 'Total' THEN l.ChartMoein
                              WHEN 'Moein' THEN l.ChartMoein WHEN 'Formal' THEN l.RNFormal
                              WHEN 'CostCenter' THEN l.ChartCostCenter WHEN 'Project' THEN l.ChartProject
                              WHEN 'Valuta' THEN l.ChartValuta WHEN 'Arm' THEN nullif(l.Branch, 0)
                              WHEN 'Company' THEN l.Company END AS Item,
                 -- Whether the line has an item of the level in its own chart (a member's without a link is a
                 -- fault, not an absence).
                 CASE p_level WHEN 'Formal' THEN l.StateFormal IS NOT NULL
                              WHEN 'CostCenter' THEN l.ChartCostCenter IS NOT NULL OR NOT k.Linked
                              WHEN 'Project' THEN l.ChartProject IS NOT NULL OR NOT k.Linked
                              WHEN 'Valuta' THEN coalesce(l.RNValuta, 0) <> 0 WHEN 'Arm' THEN false
                              ELSE true END AS HasItem
            FROM lines l
           CROSS JOIN LATERAL (
                 SELECT (l.Own OR l.ChartMoein IS NOT NULL)
                        AND (l.StateFormal IS NULL OR l.Own OR l.RNFormal IS NOT NULL)
                        AND (coalesce(l.RNCostCenter, 0) = 0 OR l.Own OR l.ChartCostCenter IS NOT NULL)
                        AND (coalesce(l.RNProject, 0) = 0 OR l.Own OR l.ChartProject IS NOT NULL) AS Linked) k
           -- A line on a bank account hidden from the user is not the user's to see, as its policy hides it.
           WHERE NOT (l.StateFormal = 7 AND coalesce(l.RNFormal, 0) = ANY (v_hidden))
             AND (p_formals IS NULL OR l.RNFormal = ANY (p_formals))
             AND (p_cost_centres IS NULL OR l.ChartCostCenter = ANY (p_cost_centres))
             AND (p_projects IS NULL OR l.ChartProject = ANY (p_projects))
             AND (p_valutas IS NULL OR l.ChartValuta = ANY (p_valutas))
             AND (p_arms IS NULL OR l.Branch = ANY (p_arms))
      ),
      keyed AS (
          SELECT CASE WHEN l.ChartMoein IS NULL OR l.Item IS NULL THEN -l.Company
                      ELSE CASE p_level WHEN 'Group' THEN m.RefGroup WHEN 'Total' THEN m.RefTotal
                                        WHEN 'Moein' THEN m.RecNo ELSE l.Item END END AS Key,
                 l.Item IS NULL OR l.ChartMoein IS NULL AS Fault, l.Before, l.D, l.C, l.VD, l.VC
            FROM placed l
            LEFT JOIN unnest(v_moeins, v_totals, v_groups) AS m (RecNo, RefTotal, RefGroup) ON m.RecNo = l.ChartMoein
           -- A line the chart's restrictions leave out is not the review's; one without a link in the reviewed
           -- chart cannot be placed there, and is a fault unless the review is narrowed to some accounts.
           WHERE (m.RecNo IS NOT NULL OR l.ChartMoein IS NULL AND p_groups IS NULL AND p_totals IS NULL
                  AND p_moeins IS NULL)
             AND (l.Item IS NOT NULL OR l.HasItem)
             -- A fault has no Moein, detail, cost centre or project to be restricted by.
             AND (l.Item IS NOT NULL OR (p_formals IS NULL AND p_cost_centres IS NULL AND p_projects IS NULL
                                         AND p_valutas IS NULL AND p_arms IS NULL))
      )
    SELECT k.Key, bool_or(k.Fault),
           coalesce(sum(k.D - k.C) FILTER (WHERE k.Before), 0), coalesce(sum(k.VD - k.VC) FILTER (WHERE k.Before), 0),
           coalesce(sum(k.D) FILTER (WHERE NOT k.Before), 0), coalesce(sum(k.C) FILTER (WHERE NOT k.Before), 0),
           coalesce(sum(k.VD) FILTER (WHERE NOT k.Before), 0), coalesce(sum(k.VC) FILTER (WHERE NOT k.Before), 0)
      FROM keyed k
     GROUP BY k.Key;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_PerusalSums FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Arm_PerusalSums IS
    'The sums per item of one level of the group ledger''s account review. Called by dbo.SP_Arm_AccountPerusal.';
