-- The document turnover behind chosen rows of the plaque cost report: the lines of the period whose
-- (kind, key) at p_level is one of (p_kinds[i], p_keys[i]), one row per kind, source document and item or
-- service, amounts and quantities summed.
DROP FUNCTION IF EXISTS dbo.SP_Ass_ReportAssetCostCircuit(text, text, text, integer[], integer[]);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_ReportAssetCostCircuit(p_start text, p_end text, p_level text,
                                                             p_kinds integer[], p_keys integer[])
RETURNS TABLE (Recno integer, KindOfService integer, NameOfService text, DocumentDate text, DocumentNo text,
               CodeObject text, NameObject text, Value numeric, Tot numeric)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    IF p_level NOT IN ('Group', 'Object', 'CostCenter', 'Project', 'Formal', 'Plaque') THEN
        RAISE EXCEPTION 'unknown level %', p_level USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    SELECT l.RefRecNo, l.KindOfService, CASE l.KindOfService WHEN 1 THEN 'کالا' ELSE 'خدمات' END, l.DocumentDate,
           l.DocumentNo, l.ObjectCode, l.ObjectName, sum(l.Value), sum(l.Tot)
      FROM dbo.Fun_Ass_CostLines(p_start, p_end) l
     WHERE (l.KindOfService, dbo.Fun_Ass_CostLevelKey(l, p_level)) IN (SELECT c.k, c.r FROM unnest(p_kinds, p_keys) AS c(k, r))
     GROUP BY l.Source, l.RefRecNo, l.KindOfService, l.DocumentDate, l.DocumentNo, l.ObjectKey, l.ObjectCode, l.ObjectName
     ORDER BY l.DocumentDate, l.DocumentNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_ReportAssetCostCircuit(text, text, text, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_ReportAssetCostCircuit(text, text, text, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_ReportAssetCostCircuit IS
    'The document turnover of chosen plaque cost report rows, read as the user. Called by TForm_Ass_CircuitAssetCostPlaque.';
