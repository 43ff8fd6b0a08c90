-- A count of plaques at a place against the books (right 3692), each asset in its current state (its state
-- row of the highest Ranking): p_kind 0 the counted plaques that are assets of the company, 1 shortage
-- (the place's assets not counted), 2 surplus (counted assets the books hold at another place). The
-- counted plaques come as a list; nothing of the count is stored.
DROP FUNCTION IF EXISTS dbo.Fun_Ass_AssetVariance(integer, text[], text[], integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AssetVariance(p_place integer, p_plaques text[], p_secs text[], p_kind integer)
RETURNS TABLE (NoPlaque text, NoSecPlaque text, NameAsset text, NamePlace text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(3692);
    RETURN QUERY
    WITH counted AS (
        SELECT c.plaque, c.sec FROM unnest(coalesce(p_plaques, '{}'), coalesce(p_secs, '{}'))
                                         AS c(plaque, sec)),
    current AS (
        SELECT m.NoPlaque, m.NoSecPlaque, d.NameAsset, m.RNPlace, p.Name AS NamePlace
          FROM Tbl_Ass_AssetModify m
          JOIN Tbl_Ass_DetailAsset d ON d.Company = m.Company AND d.DRecNo = m.RefRecNo
          LEFT JOIN Tbl_Ass_PlaceAsset p ON p.Company = m.Company AND p.RecNo = m.RNPlace
         WHERE m.Company = v_company
           AND m.Ranking = (SELECT max(x.Ranking) FROM Tbl_Ass_AssetModify x
                             WHERE x.Company = m.Company AND x.RefRecNo = m.RefRecNo))
    SELECT c.plaque, c.sec, a.NameAsset::text, a.NamePlace::text
      FROM counted c JOIN current a ON a.NoPlaque = c.plaque
     WHERE p_kind = 0 OR p_kind = 2 AND a.RNPlace IS DISTINCT FROM p_place
    UNION ALL
    SELECT a.NoPlaque::text, a.NoSecPlaque::text, a.NameAsset::text, a.NamePlace::text
      FROM current a
     WHERE p_kind = 1 AND a.RNPlace = p_place AND NOT a.NoPlaque = ANY (coalesce(p_plaques, '{}'))
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_AssetVariance(integer, text[], text[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_AssetVariance(integer, text[], text[], integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_AssetVariance IS
    'The imported, shortage and surplus lists of a count of plaques at a place, under right 3692. Called by TForm_Ass_AssetVariance.';
