-- The plaque cost report of a period at a level ('Group', 'Object', 'CostCenter', 'Project', 'Formal',
-- 'Plaque'): one row per kind of cost and key at the level, the amounts and quantities of its lines
-- summed. After a drill-down only the lines whose (kind, key) at p_filter_level is one of the chosen pairs
-- (p_kinds[i], p_keys[i]) count. Every line counts once at every level, so the levels reconcile: lines
-- without a key at a level form one row without key there. At the plaque level without a filter, every
-- asset a plaque cost document names is listed, with 0 when none of its lines lies in the period, and the
-- lines no document lists are left out; after a drill-down they come together as "فاقد پلاک".
DROP FUNCTION IF EXISTS dbo.SP_Ass_ReportAssetCostPlaque(text, text, text, text, integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_ReportAssetCostPlaque(p_start text, p_end text, p_level text,
                                                            p_filter_level text, p_kinds integer[], p_keys integer[])
RETURNS TABLE (Recno integer, KindOfService integer, NameOfService text, CodeObject text, NameObject text,
               Value numeric, Tot numeric)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_filter text := nullif(btrim(coalesce(p_filter_level, '')), '');
BEGIN
    IF p_level NOT IN ('Group', 'Object', 'CostCenter', 'Project', 'Formal', 'Plaque')
       OR v_filter NOT IN ('Group', 'Object', 'CostCenter', 'Project', 'Formal', 'Plaque') THEN
        RAISE EXCEPTION 'unknown level %', coalesce(v_filter, p_level) USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH lines AS (
        SELECT l.*, dbo.Fun_Ass_CostLevelKey(l, p_level) AS LevelKey
          FROM dbo.Fun_Ass_CostLines(p_start, p_end) l
         WHERE v_filter IS NULL
            OR (l.KindOfService, dbo.Fun_Ass_CostLevelKey(l, v_filter)) IN (
                   SELECT c.k, c.r FROM unnest(p_kinds, p_keys) AS c(k, r))),
    summed AS (
        SELECT l.LevelKey, l.KindOfService AS Kind,
               min(CASE p_level WHEN 'Group' THEN l.GroupCode WHEN 'Object' THEN l.ObjectCode
                                WHEN 'CostCenter' THEN l.CostCenterCode WHEN 'Project' THEN l.ProjectCode
                                WHEN 'Formal' THEN l.FormalCode ELSE l.PlaqueCode END) AS Code,
               min(CASE p_level WHEN 'Group' THEN l.GroupName WHEN 'Object' THEN l.ObjectName
                                WHEN 'CostCenter' THEN l.CostCenterName WHEN 'Project' THEN l.ProjectName
                                WHEN 'Formal' THEN l.FormalName ELSE l.PlaqueName END) AS Name,
               sum(l.Value) AS Qty, sum(l.Tot) AS Amount
          FROM lines l
         WHERE NOT (p_level = 'Plaque' AND v_filter IS NULL AND l.PlaqueKey = 0)
         GROUP BY l.LevelKey, l.KindOfService)
    SELECT s.LevelKey, s.Kind, CASE s.Kind WHEN 1 THEN 'کالا' ELSE 'خدمات' END, s.Code, s.Name, s.Qty, s.Amount
      FROM summed s
    UNION ALL
    -- Named assets without a line in the period.
    SELECT a.DRecNo, 1, 'کالا', m.NoPlaque::text, a.NameAsset::text, 0::numeric, 0::numeric
      FROM Tbl_Ass_DetailAsset a
      JOIN LATERAL (SELECT x.NoPlaque FROM Tbl_Ass_AssetModify x WHERE x.Company = a.Company AND x.RefRecNo = a.DRecNo
                     ORDER BY x.Ranking DESC LIMIT 1) m ON true
     WHERE p_level = 'Plaque' AND v_filter IS NULL
       AND EXISTS (SELECT 1 FROM Tbl_Ass_HeadCostPlaque h WHERE h.Company = a.Company AND h.RNAsset = a.DRecNo)
       AND EXISTS (SELECT 1 FROM Tbl_Ass_CalcThread t WHERE t.Company = a.Company AND t.RefAsset = a.DRecNo)
       AND NOT EXISTS (SELECT 1 FROM summed s WHERE s.LevelKey = a.DRecNo)
     ORDER BY 2, 4;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_ReportAssetCostPlaque(text, text, text, text, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_ReportAssetCostPlaque(text, text, text, text, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_ReportAssetCostPlaque IS
    'The plaque cost report at a level, optionally kept to the rows chosen at another, read as the user. Called by TForm_Ass_ReportAssetCostPlaque.';
