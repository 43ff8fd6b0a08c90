-- The budget-versus-actual report of the session's company over two date ranges: per heading of the levels
-- chosen (p_levels: group, general account, Moein, activity, responsibility centre) the approved budget, the
-- amendment and the actual figure of each range, with the actual as a percentage of the approved budget
-- (the ratio of the row's sums). Budget figures are the non-note budget voucher lines the user sees, by
-- their budget kind; actual figures the non-note accounting voucher lines the user sees (branch and issuer
-- rights, as for budget vouchers, a voucher no user issued counting: dbo.Fun_Bud_LedgerLineVisible) that the
-- budget links count
-- (dbo.Fun_Bud_LinkedLedgerLines: Moeins for the chart's levels, activities and centres for theirs). A
-- figure is debit less credit, or credit less debit for a Moein of credit nature (2 and 4). A branch
-- (p_arm) keeps the lines of that branch (the line's, else its voucher's). p_operation: 'CreateReport'
-- computes, 'SaveReport' computes and keeps the rows under p_code (a new number when null), 'LoadReport'
-- gives a kept report's rows, 'DeleteReport' removes one. Needs the reports' right (7124).
DROP FUNCTION IF EXISTS dbo.SP_Bud_ComparisonReport(text, integer, text, integer, varchar, varchar, varchar,
                                                    varchar, integer, boolean[]);
CREATE FUNCTION dbo.SP_Bud_ComparisonReport(p_operation text, p_company integer, p_name text, p_code integer,
                                            p_start1 varchar, p_end1 varchar, p_start2 varchar, p_end2 varchar,
                                            p_arm integer, p_levels boolean[])
RETURNS TABLE (ReportCode integer, RowNo integer, Code varchar, Name varchar, Bud1 numeric, Edit1 numeric,
               Acc1 numeric, Percent1 numeric, Bud2 numeric, Edit2 numeric, Acc2 numeric, Percent2 numeric,
               TypeIndex smallint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_code integer := nullif(p_code, 0);
    v_arm integer := coalesce(p_arm, 0);
    v_from varchar;
    v_to varchar;
    v_viewer record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    v_user := Main.Fun_SessionUserID(p_company);
    IF p_operation NOT IN ('CreateReport', 'SaveReport', 'LoadReport', 'DeleteReport') THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_operation = 'DeleteReport' THEN
        DELETE FROM Tbl_Bud_ComparisonReport r WHERE r.Company = p_company AND r.ReportCode = v_code;
        RETURN;
    END IF;
    IF p_operation = 'LoadReport' THEN
        RETURN QUERY SELECT r.ReportCode, r.Row, r.Code, r.Name, trim_scale(r.Bud1), trim_scale(r.Edit1),
                            trim_scale(r.Acc1), trim_scale(round(100 * r.Acc1 / nullif(r.Bud1, 0), 2)),
                            trim_scale(r.Bud2), trim_scale(r.Edit2), trim_scale(r.Acc2),
                            trim_scale(round(100 * r.Acc2 / nullif(r.Bud2, 0), 2)), r.TypeIndex
                       FROM Tbl_Bud_ComparisonReport r
                      WHERE r.Company = p_company AND r.ReportCode = v_code ORDER BY r.Row;
        RETURN;
    END IF;
    IF p_start1 IS NOT DISTINCT FROM p_start2 AND p_end1 IS NOT DISTINCT FROM p_end2 THEN
        RAISE EXCEPTION 'دوره های انتخاب شده یکسان می باشند' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_arm > 0 AND v_user IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_ArmUsers u
            WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = v_arm AND u.AccessView = 1) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    v_from := least(p_start1, p_start2);
    v_to := greatest(p_end1, p_end2);

    SELECT * INTO v_viewer FROM dbo.Fun_Bud_DocumentViewer(p_company);

    -- The lines the user sees (dbo.Fun_Bud_DocumentViewer tested on every line at once) summed per code and
    -- range before anything is joined to them.
    CREATE TEMP TABLE Tmp_Bud_Comparison ON COMMIT DROP AS
    WITH bud AS (
        SELECT d.RNMoein, d.RNProject, d.RNCostCenter, d.BudgetKind,
               (h.DocumentDate COLLATE "C" >= p_start1 AND h.DocumentDate COLLATE "C" <= p_end1) AS In1,
               (h.DocumentDate COLLATE "C" >= p_start2 AND h.DocumentDate COLLATE "C" <= p_end2) AS In2,
               sum(CASE WHEN m.EssenceAccount IN (2, 4) THEN d.Creditor - d.Debtor ELSE d.Debtor - d.Creditor END) AS Amount
          FROM Tbl_Bud_HeadDocumentAccounting h
          JOIN Tbl_Bud_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Bud_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
         WHERE h.Company = p_company AND h.DocumentStateNo <> 1
           AND (h.DocumentDate COLLATE "C" >= v_from AND h.DocumentDate COLLATE "C" <= v_to)
           AND (v_arm = 0 OR coalesce(nullif(d.DRNArm, 0), h.RNArm) = v_arm)
           AND (v_viewer.AllVisible OR ((coalesce(h.RNArm, 0) = 0 OR h.RNArm = ANY (v_viewer.Arms))
                                        AND h.IssuantID = ANY (v_viewer.Issuers)))
         GROUP BY 1, 2, 3, 4, 5, 6),
    ledger AS (
        SELECT d.RNMoein, d.RNCostcenter, d.RNProject,
               (h.DocumentDate COLLATE "C" >= p_start1 AND h.DocumentDate COLLATE "C" <= p_end1) AS In1,
               (h.DocumentDate COLLATE "C" >= p_start2 AND h.DocumentDate COLLATE "C" <= p_end2) AS In2,
               sum(d.Debtor) AS Debtor, sum(d.Creditor) AS Creditor
          FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = p_company AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies <> 200
           AND (h.DocumentDate COLLATE "C" >= v_from AND h.DocumentDate COLLATE "C" <= v_to)
           AND (v_arm = 0 OR coalesce(nullif(d.DRNArm, 0), h.RNArm) = v_arm)
           AND (v_viewer.AllVisible OR ((coalesce(nullif(d.DRNArm, 0), h.RNArm, 0) = 0
                                         OR coalesce(nullif(d.DRNArm, 0), h.RNArm) = ANY (v_viewer.Arms))
                                        AND (coalesce(h.IssuantID, 0) = 0 OR h.IssuantID = ANY (v_viewer.Issuers))))
         GROUP BY 1, 2, 3, 4, 5),
    -- Each summed code by the link of each level it has (dbo.Fun_Bud_LineLink: the rule of
    -- dbo.Fun_Bud_LinkedLedgerLines).
    acc AS (
        SELECT v.Level, k.BudRecNo, l.In1, l.In2,
               CASE WHEN coalesce(bm.EssenceAccount, am.EssenceAccount) IN (2, 4) THEN l.Creditor - l.Debtor
                    ELSE l.Debtor - l.Creditor END AS Amount
          FROM ledger l
         CROSS JOIN LATERAL (VALUES (1, l.RNMoein), (3, l.RNProject), (2, l.RNCostcenter)) v (Level, Code)
         CROSS JOIN LATERAL dbo.Fun_Bud_LineLink(p_company, v.Level, v.Code, l.RNCostcenter) k
          LEFT JOIN Tbl_Bud_DefineMoein bm ON v.Level = 1 AND bm.Company = p_company AND bm.RecNo = k.BudRecNo
          LEFT JOIN Tbl_Acc_DefineMoein am ON am.Company = p_company AND am.RecNo = l.RNMoein),
    -- Every figure by the budget heading it counts for: a Moein (1), an activity (3) or a centre (2).
    figures AS (
        SELECT 1 AS Level, b.RNMoein AS Heading, b.BudgetKind AS Kind, b.In1, b.In2, b.Amount FROM bud b
        UNION ALL
        SELECT 3, b.RNProject, b.BudgetKind, b.In1, b.In2, b.Amount FROM bud b WHERE b.RNProject IS NOT NULL
        UNION ALL
        SELECT 2, b.RNCostCenter, b.BudgetKind, b.In1, b.In2, b.Amount FROM bud b WHERE b.RNCostCenter IS NOT NULL
        UNION ALL
        SELECT a.Level, a.BudRecNo, 2, a.In1, a.In2, a.Amount FROM acc a),
    sums AS (
        SELECT f.Level, f.Heading,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 0 AND f.In1), 0) AS Bud1,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 1 AND f.In1), 0) AS Edit1,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 2 AND f.In1), 0) AS Acc1,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 0 AND f.In2), 0) AS Bud2,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 1 AND f.In2), 0) AS Edit2,
               coalesce(sum(f.Amount) FILTER (WHERE f.Kind = 2 AND f.In2), 0) AS Acc2
          FROM figures f GROUP BY f.Level, f.Heading),
    chart AS (
        SELECT g.CodeGroup, t.CodeTotal, m.CodeMoein, g.NameGroup, t.NameTotal, m.NameMoein, s.*
          FROM sums s
          JOIN Tbl_Bud_DefineMoein m ON m.Company = p_company AND m.RecNo = s.Heading
          JOIN Tbl_Bud_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal
          JOIN Tbl_Bud_DefineGroup g ON g.Company = t.Company AND g.RecNo = t.RefGroup
         WHERE s.Level = 1),
    headings AS (
        SELECT 1::smallint AS TypeIndex, c.CodeGroup AS SortKey, c.CodeGroup AS Code, min(c.NameGroup) AS Name,
               sum(c.Bud1) AS Bud1, sum(c.Edit1) AS Edit1, sum(c.Acc1) AS Acc1, sum(c.Bud2) AS Bud2,
               sum(c.Edit2) AS Edit2, sum(c.Acc2) AS Acc2
          FROM chart c WHERE coalesce(p_levels[1], false) GROUP BY c.CodeGroup
        UNION ALL
        SELECT 2, c.CodeGroup || '|' || c.CodeTotal, c.CodeTotal, min(c.NameTotal), sum(c.Bud1), sum(c.Edit1),
               sum(c.Acc1), sum(c.Bud2), sum(c.Edit2), sum(c.Acc2)
          FROM chart c WHERE coalesce(p_levels[2], false) GROUP BY c.CodeGroup, c.CodeTotal
        UNION ALL
        SELECT 3, c.CodeGroup || '|' || c.CodeTotal || '|' || c.CodeMoein, c.CodeMoein, c.NameMoein, c.Bud1, c.Edit1,
               c.Acc1, c.Bud2, c.Edit2, c.Acc2
          FROM chart c WHERE coalesce(p_levels[3], false)
        UNION ALL
        SELECT 4, '~1|' || p.CodeProject, p.CodeProject, p.NameProject, s.Bud1, s.Edit1, s.Acc1, s.Bud2, s.Edit2,
               s.Acc2
          FROM sums s JOIN Tbl_Bud_DefineProject p ON p.Company = p_company AND p.RecNo = s.Heading
         WHERE s.Level = 3 AND coalesce(p_levels[4], false)
        UNION ALL
        SELECT 5, '~2|' || c.CodeCostCenter, c.CodeCostCenter, c.NameCostCenter, s.Bud1, s.Edit1, s.Acc1, s.Bud2,
               s.Edit2, s.Acc2
          FROM sums s JOIN Tbl_Bud_DefineCostCenter c ON c.Company = p_company AND c.RecNo = s.Heading
         WHERE s.Level = 2 AND coalesce(p_levels[5], false))
    SELECT (row_number() OVER (ORDER BY h.SortKey COLLATE "C", h.TypeIndex))::integer AS RowNo, h.Code::varchar AS Code,
           h.Name::varchar AS Name, h.Bud1, h.Edit1, h.Acc1, h.Bud2, h.Edit2, h.Acc2, h.TypeIndex::smallint AS TypeIndex
      FROM headings h
     WHERE h.Bud1 <> 0 OR h.Edit1 <> 0 OR h.Acc1 <> 0 OR h.Bud2 <> 0 OR h.Edit2 <> 0 OR h.Acc2 <> 0;

    IF p_operation = 'SaveReport' THEN
        IF v_code IS NULL THEN
            PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Bud_ComparisonReport.ReportCode'));
            v_code := (SELECT coalesce(max(r.ReportCode), 0) + 1 FROM Tbl_Bud_ComparisonReport r
                        WHERE r.Company = p_company);
        END IF;
        DELETE FROM Tbl_Bud_ComparisonReport r WHERE r.Company = p_company AND r.ReportCode = v_code;
        INSERT INTO Tbl_Bud_ComparisonReport (Company, ReportCode, ReportName, StartDate1, EndDate1, StartDate2,
                                              EndDate2, RNArm, Levels, Row, Code, Name, Bud1, Edit1, Acc1, Bud2,
                                              Edit2, Acc2, TypeIndex, IssuantID)
        SELECT p_company, v_code, p_name, p_start1, p_end1, p_start2, p_end2, v_arm,
               ARRAY(SELECT CASE WHEN x THEN 1 ELSE 0 END FROM unnest(p_levels) x)::smallint[], t.RowNo, t.Code,
               t.Name, t.Bud1, t.Edit1, t.Acc1, t.Bud2, t.Edit2, t.Acc2, t.TypeIndex, v_user
          FROM Tmp_Bud_Comparison t;
    END IF;
    RETURN QUERY SELECT v_code, t.RowNo, t.Code, t.Name, trim_scale(t.Bud1), trim_scale(t.Edit1), trim_scale(t.Acc1),
                        trim_scale(round(100 * t.Acc1 / nullif(t.Bud1, 0), 2)), trim_scale(t.Bud2),
                        trim_scale(t.Edit2), trim_scale(t.Acc2), trim_scale(round(100 * t.Acc2 / nullif(t.Bud2, 0), 2)),
                        t.TypeIndex
                   FROM Tmp_Bud_Comparison t ORDER BY t.RowNo;
    DROP TABLE Tmp_Bud_Comparison;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ComparisonReport(text, integer, text, integer, varchar, varchar, varchar, varchar,
                                                   integer, boolean[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ComparisonReport(text, integer, text, integer, varchar, varchar, varchar,
                                                      varchar, integer, boolean[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ComparisonReport IS
    'Budget versus actual over two ranges, and the saved reports. Called by the budget versus actual report window.';
