-- The asset review over a period: one row per item of a level (Kind, Group, Place, CostCenter,
-- Responsible, Grantee, Project, Plaque) inside the filters (p_filters: the eight levels' keys in that
-- order, null for none), summed from the depreciation threads of the assets, each asset placed by its
-- state in force at the period's end (its first state when none is yet). A thread's cost counts from its
-- start (an asset not in operation: its document's date); an exit (3521-3524) or a price change that
-- ended it takes it out on its last day. Cost: at the start (before the period, not taken out before
-- it), added in it, taken out in it by an exit (SellTotal) or by a change (TransTotal), at the end.
-- Depreciation likewise: the accumulated depreciation brought in and the monthly rows (Ranking above 1)
-- by their date. Paper is the book value at the end, YesterPaper at the start. The session's company
-- only; right 3630.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AssetPerusal(p_level text, p_filters integer[], p_start text, p_end text)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, StartTotal numeric, SumTotal numeric, SellTotal numeric,
               TransTotal numeric, EndTotal numeric, StartDep numeric, SumDep numeric, SellDep numeric,
               TransDep numeric, EndDep numeric, Paper numeric, YesterPaper numeric, BarCode varchar,
               Technical varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(3630);
    IF p_level NOT IN ('Kind', 'Group', 'Place', 'CostCenter', 'Responsible', 'Grantee', 'Project', 'Plaque') THEN
        RAISE EXCEPTION 'review level %', p_level USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH state AS (
        SELECT DISTINCT ON (m.Company, m.RefRecNo) m.Company, m.RefRecNo AS Asset, m.RNGroup, m.RNPlace, m.RNCostCenter, m.RNResponsible,
               coalesce(m.RNGranteePersona, m.RNGranteeCompany) AS RNGrantee, m.RNProject,
               substring(g.Router FROM '^\{([0-9]+)\}')::integer AS RNKind
          FROM Tbl_Ass_AssetModify m
          LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup
         WHERE m.Company = v_company
         ORDER BY m.Company, m.RefRecNo, (m.Ranking = 1 OR coalesce(m.ActiveDate, '') <= p_end) DESC, m.Ranking DESC),
    placed AS (
        SELECT s.*, CASE p_level WHEN 'Kind' THEN s.RNKind WHEN 'Group' THEN s.RNGroup WHEN 'Place' THEN s.RNPlace
                                 WHEN 'CostCenter' THEN s.RNCostCenter WHEN 'Responsible' THEN s.RNResponsible
                                 WHEN 'Grantee' THEN s.RNGrantee WHEN 'Project' THEN s.RNProject
                                 ELSE s.Asset END AS Item
          FROM state s
         WHERE (p_filters[1] IS NULL OR s.RNKind = p_filters[1]) AND (p_filters[2] IS NULL OR s.RNGroup = p_filters[2])
           AND (p_filters[3] IS NULL OR s.RNPlace = p_filters[3]) AND (p_filters[4] IS NULL OR s.RNCostCenter = p_filters[4])
           AND (p_filters[5] IS NULL OR s.RNResponsible = p_filters[5]) AND (p_filters[6] IS NULL OR s.RNGrantee = p_filters[6])
           AND (p_filters[7] IS NULL OR s.RNProject = p_filters[7]) AND (p_filters[8] IS NULL OR s.Asset = p_filters[8])),
    thread AS (
        SELECT pl.Company, pl.Item, t.RecNo AS Thread, t.Total, t.DepStock,
               coalesce(nullif(t.StartDate, ''), h.DocumentDate) AS Began,
               CASE WHEN t.IndexDeActive IN (1, 2) THEN t.EndDate END AS Ended,
               CASE WHEN t.IndexDeActive = 1 THEN 'Sell' WHEN t.IndexDeActive = 2 THEN 'Trans' END AS EndedBy
          FROM placed pl
          JOIN Tbl_Ass_CalcThread t ON t.Company = pl.Company AND t.RefAsset = pl.Asset
          JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company AND d.DRecNo = t.RefAsset
          JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo),
    dep AS (
        SELECT c.Company, c.RNThread AS Thread, sum(c.DepStock) FILTER (WHERE c.Date < p_start) AS Before,
               sum(c.DepStock) FILTER (WHERE c.Date BETWEEN p_start AND p_end) AS Within,
               sum(c.DepStock) FILTER (WHERE c.Date <= p_end) AS ByEnd
          FROM Tbl_Ass_CalcAsset c WHERE c.Ranking > 1 AND (c.Company, c.RNThread) IN (SELECT t.Company, t.Thread FROM thread t)
         GROUP BY c.Company, c.RNThread),
    flow AS (
        SELECT t.Item,
               t.Began < p_start AND (t.Ended IS NULL OR t.Ended >= p_start) AS AtStart,
               t.Began BETWEEN p_start AND p_end AS Added,
               t.Ended BETWEEN p_start AND p_end AND t.Began <= p_end AS Out, t.EndedBy,
               t.Total, t.DepStock, coalesce(d.Before, 0) AS DepBefore, coalesce(d.Within, 0) AS DepWithin,
               coalesce(d.ByEnd, 0) AS DepByEnd
          FROM thread t LEFT JOIN dep d ON d.Company = t.Company AND d.Thread = t.Thread),
    sums AS (
        SELECT f.Item,
               sum(f.Total) FILTER (WHERE f.AtStart) AS StartTotal,
               sum(f.Total) FILTER (WHERE f.Added) AS SumTotal,
               sum(f.Total) FILTER (WHERE f.Out AND f.EndedBy = 'Sell') AS SellTotal,
               sum(f.Total) FILTER (WHERE f.Out AND f.EndedBy = 'Trans') AS TransTotal,
               sum(f.DepStock + f.DepBefore) FILTER (WHERE f.AtStart) AS StartDep,
               sum(f.DepWithin + CASE WHEN f.Added THEN f.DepStock ELSE 0 END) FILTER (WHERE f.AtStart OR f.Added) AS SumDep,
               sum(f.DepStock + f.DepByEnd) FILTER (WHERE f.Out AND f.EndedBy = 'Sell') AS SellDep,
               sum(f.DepStock + f.DepByEnd) FILTER (WHERE f.Out AND f.EndedBy = 'Trans') AS TransDep
          FROM flow f GROUP BY f.Item)
    SELECT s.Item, n.Code, n.Name,
           coalesce(s.StartTotal, 0), coalesce(s.SumTotal, 0), coalesce(s.SellTotal, 0), coalesce(s.TransTotal, 0),
           coalesce(s.StartTotal, 0) + coalesce(s.SumTotal, 0) - coalesce(s.SellTotal, 0) - coalesce(s.TransTotal, 0),
           coalesce(s.StartDep, 0), coalesce(s.SumDep, 0), coalesce(s.SellDep, 0), coalesce(s.TransDep, 0),
           coalesce(s.StartDep, 0) + coalesce(s.SumDep, 0) - coalesce(s.SellDep, 0) - coalesce(s.TransDep, 0),
           coalesce(s.StartTotal, 0) + coalesce(s.SumTotal, 0) - coalesce(s.SellTotal, 0) - coalesce(s.TransTotal, 0)
             - (coalesce(s.StartDep, 0) + coalesce(s.SumDep, 0) - coalesce(s.SellDep, 0) - coalesce(s.TransDep, 0)),
           coalesce(s.StartTotal, 0) - coalesce(s.StartDep, 0), n.BarCode, n.Technical
      FROM sums s
      LEFT JOIN LATERAL (
          SELECT x.Code::varchar AS Code, x.Name::varchar AS Name, x.BarCode::varchar AS BarCode,
                 x.Technical::varchar AS Technical
            FROM (SELECT g.Code, g.Name, NULL AS BarCode, NULL AS Technical FROM Tbl_Ass_SpeciesAsset g
                   WHERE p_level IN ('Kind', 'Group') AND g.Company = v_company AND g.RecNo = s.Item
                  UNION ALL
                  SELECT pa.Code, pa.Name, NULL, NULL FROM Tbl_Ass_PlaceAsset pa WHERE p_level = 'Place' AND pa.Company = v_company AND pa.RecNo = s.Item
                  UNION ALL
                  SELECT f.CodeFormal, f.NameFormal, NULL, NULL FROM View_Acc_ListFormal f
                   WHERE p_level IN ('CostCenter', 'Responsible', 'Grantee', 'Project') AND f.Company = v_company AND f.RecNo = s.Item
                     AND (p_level = 'CostCenter' AND f.StateFormal = 4 OR p_level = 'Project' AND f.StateFormal = 5
                          OR p_level IN ('Responsible', 'Grantee') AND f.StateFormal IN (2, 3))
                  UNION ALL
                  SELECT m.NoPlaque, d.NameAsset, d.BarCode, d.Technical FROM Tbl_Ass_DetailAsset d
                    JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo
                   WHERE p_level = 'Plaque' AND d.Company = v_company AND d.DRecNo = s.Item
                   ORDER BY 1 LIMIT 1) x
           LIMIT 1) n ON true
     ORDER BY n.Code, s.Item;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_AssetPerusal(text, integer[], text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_AssetPerusal IS
    'The asset review of a period at one of eight levels inside level filters, summed from the threads. Called by TForm_Ass_AssetPerusal, its print and the benchmark.';
