-- A cost line's key at a level of the plaque cost report (dbo.Fun_Ass_CostLines).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CostLevelKey(l record, p_level text)
RETURNS integer LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE p_level WHEN 'Group' THEN l.GroupKey WHEN 'Object' THEN l.ObjectKey WHEN 'CostCenter' THEN l.CostCenterKey
                        WHEN 'Project' THEN l.ProjectKey WHEN 'Formal' THEN l.FormalKey ELSE l.PlaqueKey END;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CostLevelKey(record, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_CostLevelKey(record, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_CostLevelKey IS
    'A cost line''s key at a report level. Used by dbo.SP_Ass_ReportAssetCostPlaque and dbo.SP_Ass_ReportAssetCostCircuit.';
