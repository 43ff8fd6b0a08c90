-- The assets a depreciation run covers: with p_assets given, those assets; otherwise every asset whose
-- state at the month's end is in the group p_code or below it. Rules without a method and assets that
-- left the company (sold, deleted, transferred or donated) before the month began are left out; the exit
-- row names the asset by its key.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DepreciationScope(p_company integer, p_start text, p_end text,
                                                         p_code text, p_assets integer[])
RETURNS TABLE (RefAsset integer, RecNoModify integer, NoPlaque text, StyleDep smallint, Rate numeric)
-- a run covers many assets: planned as a set, the threads join it by hash; planned for the call's own
-- values, so a whole company's run joins the states by hash too
LANGUAGE plpgsql STABLE ROWS 10000 SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    -- The states at the month's end as one set (the latest rank per asset), so the groups and rules join by
    -- hash rather than once per asset.
    WITH m AS (
        SELECT DISTINCT ON (x.RefRecNo) x.RefRecNo, x.RecNo, x.NoPlaque, x.RNGroup, x.Value
          FROM Tbl_Ass_AssetModify x
         WHERE x.Company = p_company AND coalesce(x.ActiveDate, '') COLLATE "C" <= p_end
           AND (p_assets IS NULL OR x.RefRecNo = ANY (p_assets))
         ORDER BY x.RefRecNo, x.Ranking DESC)
    SELECT m.RefRecNo, m.RecNo, m.NoPlaque::text, r.StyleDep, coalesce(m.Value, r.Value)
      FROM m
      JOIN Tbl_Ass_DetailAsset d ON d.Company = p_company AND d.DRecNo = m.RefRecNo
      JOIN Tbl_Ass_SpeciesAsset s ON s.Company = p_company AND s.RecNo = m.RNGroup
      JOIN Tbl_Ass_DefineDepreciation r ON r.Company = p_company AND r.RecNo = s.RNDep
     WHERE d.IsExploit = 1 AND r.StyleDep IN (1, 2)
       AND (p_assets IS NOT NULL
            OR s.Code COLLATE "C" LIKE replace(replace(coalesce(p_code, ''), '%', ''), '_', '') || '%')
       AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport e
                         JOIN Tbl_Ass_HeadExport h ON h.Company = e.Company AND h.RecNo = e.RefRecNo
                        WHERE e.Company = d.Company AND e.RNAsset = d.DRecNo
                          AND h.IndexDocument IN (3521, 3522, 3523, 3524)
                          AND h.OperativeDate COLLATE "C" <= p_start);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_DepreciationScope(integer, text, text, text, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_DepreciationScope IS
    'The assets a monthly depreciation run covers. Called by dbo.SP_Ass_CheckBeforCalculationDepreciation and dbo.SP_Ass_CalculationDepreciation.';
