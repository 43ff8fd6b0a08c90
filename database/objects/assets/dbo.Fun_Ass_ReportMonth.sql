-- The depreciation of a fiscal year month by month for every plaque: the accumulated depreciation before the
-- period (the threads' opening depreciation and every monthly row before it), one amount per month in the
-- fiscal year's order (Month1 the year's first month), the period's sum and the accumulated depreciation at
-- its end, with the asset's current group, plaque, method and cost. p_filter 1 limits the months to the
-- positions p_from to p_to (the months before count into StartMonth), 2 takes the whole year; p_show 1 every
-- plaque, 2 those with depreciation in the period, 3 those without. With p_revaluation the latest price
-- change of each asset: its kind, its thread's start and the asset's book value. Read as the user: row
-- security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_ReportMonth(p_company integer, p_start varchar, p_end varchar, p_from integer,
                                                   p_to integer, p_show integer, p_filter integer,
                                                   p_revaluation integer)
RETURNS TABLE (RefAsset integer, RNAsset integer, RNGroup integer, NameGroup varchar, NoPlaque varchar,
               NameAsset varchar, StartMonth numeric, Month1 numeric, Month2 numeric, Month3 numeric,
               Month4 numeric, Month5 numeric, Month6 numeric, Month7 numeric, Month8 numeric, Month9 numeric,
               Month10 numeric, Month11 numeric, Month12 numeric, SumMonth numeric, EndMonth numeric,
               ModifyType integer, ModifyDes varchar, StartDate varchar, PricePaper numeric, NameValueDep varchar,
               Total numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH span AS (
        SELECT substr(p_start, 1, 4)::integer * 12 + substr(p_start, 6, 2)::integer AS First,
               CASE WHEN p_filter = 1 THEN greatest(p_from, 1) ELSE 1 END AS PFrom,
               CASE WHEN p_filter = 1 THEN least(p_to, 12) ELSE 12 END AS PTo),
    deps AS (
        SELECT t.RefAsset, c.DepStock,
               CASE WHEN c.Date COLLATE "C" < p_start THEN 0
                    ELSE c.Year * 12 + c.Month - s.First + 1 END AS Pos
          FROM Tbl_Ass_CalcAsset c
          JOIN Tbl_Ass_CalcThread t ON t.Company = c.Company AND t.RecNo = c.RNThread
          CROSS JOIN span s
         WHERE c.Company = p_company AND c.IndexKind = 11 AND c.Date COLLATE "C" <= p_end),
    sums AS (
        SELECT r.RefAsset,
               sum(r.DepStock) FILTER (WHERE r.Pos < s.PFrom) AS Before,
               sum(r.DepStock) FILTER (WHERE r.Pos BETWEEN s.PFrom AND s.PTo) AS Period,
               array_agg(r.Pos) FILTER (WHERE r.Pos BETWEEN s.PFrom AND s.PTo) AS Positions,
               jsonb_object_agg(r.Pos, r.DepStock) FILTER (WHERE r.Pos BETWEEN s.PFrom AND s.PTo) AS ByPos
          FROM (SELECT x.RefAsset, x.Pos, sum(x.DepStock) AS DepStock FROM deps x GROUP BY x.RefAsset, x.Pos) r
          CROSS JOIN span s
         GROUP BY r.RefAsset),
    assets AS (
        SELECT d.DRecNo, d.NameAsset, st.RecNo AS State, st.RNGroup, st.NoPlaque, g.Name AS NameGroup,
               (SELECT coalesce(sum(t.OpenDepStock), 0) FROM Tbl_Ass_CalcThread t WHERE t.Company = d.Company
                   AND t.RefAsset = d.DRecNo) AS Opening,
               (SELECT coalesce(sum(t.Total), 0) FROM Tbl_Ass_CalcThread t WHERE t.Company = d.Company
                   AND t.RefAsset = d.DRecNo) AS Total,
               (SELECT coalesce(sum(t.PricePaper), 0) FROM Tbl_Ass_CalcThread t WHERE t.Company = d.Company
                   AND t.RefAsset = d.DRecNo) AS Book
          FROM Tbl_Ass_DetailAsset d
          JOIN LATERAL (SELECT m.* FROM Tbl_Ass_AssetModify m WHERE m.Company = d.Company AND m.RefRecNo = d.DRecNo
                         ORDER BY m.Ranking DESC LIMIT 1) st ON true
          LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = d.Company AND g.RecNo = st.RNGroup
         WHERE d.Company = p_company AND d.IsExploit = 1)
    SELECT a.DRecNo, a.DRecNo, a.RNGroup, a.NameGroup::varchar, a.NoPlaque::varchar, a.NameAsset::varchar,
           a.Opening + coalesce(x.Before, 0),
           coalesce((x.ByPos ->> '1')::numeric, 0), coalesce((x.ByPos ->> '2')::numeric, 0),
           coalesce((x.ByPos ->> '3')::numeric, 0), coalesce((x.ByPos ->> '4')::numeric, 0),
           coalesce((x.ByPos ->> '5')::numeric, 0), coalesce((x.ByPos ->> '6')::numeric, 0),
           coalesce((x.ByPos ->> '7')::numeric, 0), coalesce((x.ByPos ->> '8')::numeric, 0),
           coalesce((x.ByPos ->> '9')::numeric, 0), coalesce((x.ByPos ->> '10')::numeric, 0),
           coalesce((x.ByPos ->> '11')::numeric, 0), coalesce((x.ByPos ->> '12')::numeric, 0),
           coalesce(x.Period, 0), a.Opening + coalesce(x.Before, 0) + coalesce(x.Period, 0),
           coalesce(pc.IndexStatus, 0)::integer,
           (CASE pc.IndexStatus WHEN 1 THEN 'تعويض و نو سازي(با عمر جديد)' WHEN 2 THEN 'تعويض و نو سازي(با عمر قبلي)'
                                WHEN 3 THEN 'تجديد ارزيابي(دولتي)' WHEN 4 THEN 'تجديد ارزيابي(خصوصي )'
                                WHEN 5 THEN 'کاهش ارزش دارايي' END)::varchar,
           pc.StartDate::varchar, CASE WHEN p_revaluation = 1 THEN a.Book END,
           dbo.Fun_Ass_NameGroup(p_company, a.State, 2)::varchar, a.Total
      FROM assets a
      LEFT JOIN sums x ON x.RefAsset = a.DRecNo
      LEFT JOIN LATERAL (
          SELECT m.IndexStatus, (SELECT t.StartDate FROM Tbl_Ass_CalcThread t WHERE t.Company = m.Company
                                    AND t.RefAsset = a.DRecNo AND t.RefModify = m.RecNo ORDER BY t.Ranking DESC LIMIT 1) AS StartDate
            FROM Tbl_Ass_DetailModify dm JOIN Tbl_Ass_HeadModify m ON m.Company = dm.Company AND m.RecNo = dm.RefRecNo
           WHERE p_revaluation = 1 AND dm.Company = p_company AND dm.RNAsset = a.DRecNo AND m.IndexDocument = 3543
           ORDER BY m.OperativeDate DESC, m.DayNo DESC LIMIT 1) pc ON true
     WHERE p_show = 1 OR (p_show = 2) = (x.Positions IS NOT NULL)
     ORDER BY a.NameGroup, a.NoPlaque;
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_ReportMonth(integer, varchar, varchar, integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_ReportMonth IS
    'The depreciation of a fiscal year by plaque and month in fiscal order; the contract is in the file''s head. Called by the depreciation report window.';
