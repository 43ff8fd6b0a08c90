-- The asset review over a period: one row per item of a level (Kind, Group, Place, CostCenter,
-- Responsible, Grantee, Project, Plaque) inside the filters (p_filters: the eight levels' keys in that
-- order, null for none), summed from the depreciation threads of the assets, each asset placed by its
-- state in force at the period's end (its first state when none is yet). A thread's cost counts from its
-- start (an asset not in operation: its document's date); an exit (3521-3524) or a price change that
-- ended it takes it out on its last day. Cost: at the start (before the period, not taken out before
-- it), added in it, taken out in it by an exit (SellTotal) or by a change (TransTotal), at the end.
-- Depreciation likewise: the accumulated depreciation brought in and the monthly rows (Ranking above 1)
-- by their date. Paper is the book value at the end, YesterPaper at the start. p_status, when given,
-- keeps only the assets with one of the chosen events in the period (its five flags: added, that is
-- brought in by a document of the period; sold 3521; donated 3524; deleted 3522; transferred to a group
-- company 3523). The session's company only (p_company names it for the installation's role alone);
-- right 3630.
-- Speed (bench/bench_assetperusal): over 100,000 assets at the group level it takes 1.4-1.9 times the bare
-- GROUP BY of the same threads and depreciation rows (the aim is 1.5; the ratio moves with the machine's
-- load). Of some 250 ms, the state in force at the period's end is about 24, the threads about 50 (their
-- sort for the join with the months spills some 3 MB to disk, though more work memory plans it slower),
-- the 200,000 monthly rows summed per thread with the period's three splits about 120, the groups' sums
-- and names a few. Within 1.5 on a loaded machine it would take the months' sums kept per thread and month,
-- as the ledger keeps its balances, so that a review reads a row a thread.
DROP FUNCTION IF EXISTS dbo.Fun_Ass_AssetPerusal(text, integer[], text, text);
DROP FUNCTION IF EXISTS dbo.Fun_Ass_AssetPerusal(text, integer[], text, text, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_AssetPerusal(p_level text, p_filters integer[], p_start text, p_end text,
                                                   p_company integer DEFAULT NULL, p_status boolean[] DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, StartTotal numeric, SumTotal numeric, SellTotal numeric,
               TransTotal numeric, EndTotal numeric, StartDep numeric, SumDep numeric, SellDep numeric,
               TransDep numeric, EndDep numeric, Paper numeric, YesterPaper numeric, BarCode varchar,
               Technical varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_where text := '';
    v_exits integer[] := ARRAY[]::integer[];
BEGIN
    PERFORM Clr.SP_RequireRight(3630);
    IF p_level NOT IN ('Kind', 'Group', 'Place', 'CostCenter', 'Responsible', 'Grantee', 'Project', 'Plaque') THEN
        RAISE EXCEPTION 'review level %', p_level USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Only the filters given enter the statement, so that the planner counts the rows it will meet.
    FOR i IN 1..8 LOOP
        IF p_filters[i] IS NOT NULL THEN
            v_where := v_where || format(' AND s.%I = $5[%s]',
                (ARRAY['rnkind', 'rngroup', 'rnplace', 'rncostcenter', 'rnresponsible', 'rngrantee', 'rnproject', 'asset'])[i], i);
        END IF;
    END LOOP;
    IF p_status IS NOT NULL THEN
        FOR i IN 2..5 LOOP
            IF coalesce(p_status[i], false) THEN
                v_exits := v_exits || (ARRAY[3521, 3524, 3522, 3523])[i - 1];
            END IF;
        END LOOP;
        v_where := v_where || ' AND ($6 AND EXISTS (SELECT 1 FROM Tbl_Ass_DetailAsset d JOIN Tbl_Ass_HeadAsset h'
            ' ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE d.Company = s.Company AND d.DRecNo = s.Asset'
            ' AND h.DocumentDate BETWEEN $2 AND $3)'
            ' OR EXISTS (SELECT 1 FROM Tbl_Ass_DetailExport x JOIN Tbl_Ass_HeadExport e ON e.Company = x.Company'
            ' AND e.RecNo = x.RefRecNo WHERE x.Company = s.Company AND x.RNAsset = s.Asset'
            ' AND e.IndexDocument = ANY ($7) AND e.OperativeDate BETWEEN $2 AND $3))';
    END IF;
    RETURN QUERY EXECUTE format($q$
    WITH state AS (
        -- The state in force at the end: the highest ranked of the first state and those active by then,
        -- found as the one no later such state follows (no sort of every state row).
        SELECT m.Company, m.RefRecNo AS Asset, m.RNGroup, m.RNPlace, m.RNCostCenter, m.RNResponsible,
               coalesce(m.RNGranteePersona, m.RNGranteeCompany) AS RNGrantee, m.RNProject,
               substring(g.Router FROM '^\{([0-9]+)\}')::integer AS RNKind
          FROM Tbl_Ass_AssetModify m
          LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup
         WHERE m.Company = $4 AND (m.Ranking = 1 OR coalesce(m.ActiveDate, '') COLLATE "C" <= $3)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_AssetModify l
                            WHERE l.Company = $4 AND l.RefRecNo = m.RefRecNo AND l.Ranking > m.Ranking
                              AND coalesce(l.ActiveDate, '') COLLATE "C" <= $3)),
    placed AS (
        SELECT s.*, CASE $1 WHEN 'Kind' THEN s.RNKind WHEN 'Group' THEN s.RNGroup WHEN 'Place' THEN s.RNPlace
                                 WHEN 'CostCenter' THEN s.RNCostCenter WHEN 'Responsible' THEN s.RNResponsible
                                 WHEN 'Grantee' THEN s.RNGrantee WHEN 'Project' THEN s.RNProject
                                 ELSE s.Asset END AS Item
          FROM state s
         WHERE true %s),
    -- An asset not in operation has no start: its document's date. Looked up for those threads alone and
    -- joined, not asked per thread, so that the planner counts the lookup for them only.
    undated AS (
        SELECT t.RecNo, h.DocumentDate
          FROM Tbl_Ass_CalcThread t
          JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company AND d.DRecNo = t.RefAsset
          JOIN Tbl_Ass_HeadAsset h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
         WHERE t.Company = $4 AND t.StartDate = ''),
    -- Every row is of the company $4: joined on it as a constant, the planner counts the threads right.
    thread AS (
        SELECT pl.Company, pl.Item, t.RecNo AS Thread, t.Total, t.OpenDepStock AS DepStock,
               coalesce(nullif(t.StartDate, ''), u.DocumentDate) COLLATE "C" AS Began,
               CASE WHEN t.IndexDeActive IN (1, 2) THEN t.EndDate END COLLATE "C" AS Ended,
               CASE WHEN t.IndexDeActive = 1 THEN 'Sell' WHEN t.IndexDeActive = 2 THEN 'Trans' END AS EndedBy
          FROM placed pl
          JOIN Tbl_Ass_CalcThread t ON t.Company = $4 AND t.RefAsset = pl.Asset
          LEFT JOIN undated u ON u.RecNo = t.RecNo),
    -- Each thread's monthly rows summed by their date first, as a bare grouping by thread does, so that
    -- the items' sums below take one row per thread.
    dep AS (
        SELECT c.RNThread,
               sum(c.DepStock) FILTER (WHERE c.Date COLLATE "C" < $2) AS Before,
               sum(c.DepStock) FILTER (WHERE c.Date COLLATE "C" BETWEEN $2 AND $3) AS Within,
               sum(c.DepStock) FILTER (WHERE c.Date COLLATE "C" <= $3) AS UpToEnd
          FROM Tbl_Ass_CalcAsset c
         WHERE c.Company = $4 AND c.Ranking > 1
         GROUP BY c.RNThread),
    flow AS (
        SELECT t.Item,
               t.Began < $2 AND (t.Ended IS NULL OR t.Ended >= $2) AS AtStart,
               t.Began BETWEEN $2 AND $3 AS Added,
               t.Ended BETWEEN $2 AND $3 AND t.Began <= $3 AS Out, t.EndedBy, t.Total, t.DepStock,
               d.Before, d.Within, d.UpToEnd
          FROM thread t LEFT JOIN dep d ON d.RNThread = t.Thread),
    sums AS (
        SELECT f.Item,
               sum(f.Total) FILTER (WHERE f.AtStart) AS StartTotal,
               sum(f.Total) FILTER (WHERE f.Added) AS SumTotal,
               sum(f.Total) FILTER (WHERE f.Out AND f.EndedBy = 'Sell') AS SellTotal,
               sum(f.Total) FILTER (WHERE f.Out AND f.EndedBy = 'Trans') AS TransTotal,
               sum(coalesce(f.DepStock, 0) + coalesce(f.Before, 0)) FILTER (WHERE f.AtStart) AS StartDep,
               coalesce(sum(f.DepStock) FILTER (WHERE f.Added), 0)
                 + coalesce(sum(f.Within) FILTER (WHERE f.AtStart OR f.Added), 0) AS SumDep,
               sum(coalesce(f.DepStock, 0) + coalesce(f.UpToEnd, 0)) FILTER (WHERE f.Out AND f.EndedBy = 'Sell') AS SellDep,
               sum(coalesce(f.DepStock, 0) + coalesce(f.UpToEnd, 0)) FILTER (WHERE f.Out AND f.EndedBy = 'Trans') AS TransDep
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
                   WHERE $1 IN ('Kind', 'Group') AND g.Company = $4 AND g.RecNo = s.Item
                  UNION ALL
                  SELECT pa.Code, pa.Name, NULL, NULL FROM Tbl_Ass_PlaceAsset pa WHERE $1 = 'Place' AND pa.Company = $4 AND pa.RecNo = s.Item
                  UNION ALL
                  SELECT f.CodeFormal, f.NameFormal, NULL, NULL FROM View_Acc_ListFormal f
                   WHERE $1 IN ('CostCenter', 'Responsible', 'Grantee', 'Project') AND f.Company = $4 AND f.RecNo = s.Item
                     AND ($1 = 'CostCenter' AND f.StateFormal = 4 OR $1 = 'Project' AND f.StateFormal = 5
                          OR $1 IN ('Responsible', 'Grantee') AND f.StateFormal IN (2, 3))
                  UNION ALL
                  SELECT m.NoPlaque, d.NameAsset, d.BarCode, d.Technical FROM Tbl_Ass_DetailAsset d
                    JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo
                   WHERE $1 = 'Plaque' AND d.Company = $4 AND d.DRecNo = s.Item
                   ORDER BY 1 LIMIT 1) x
           LIMIT 1) n ON true
     ORDER BY n.Code, s.Item
    $q$, v_where) USING p_level, p_start, p_end, v_company, p_filters,
        coalesce(p_status[1], false), v_exits;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_AssetPerusal(text, integer[], text, text, integer, boolean[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_AssetPerusal IS
    'The asset review of a period at one of eight levels inside level filters, summed from the threads. Called by TForm_Ass_AssetPerusal, its print and the benchmark.';
