-- Computes (p_mode 1) or takes back (2) one month's depreciation of the assets covered (p_assets, else the
-- group p_code and below), in one transaction: all of the month or none of it. A run the check refuses
-- raises its first finding. Computing writes one monthly row (IndexKind 11) per unfinished thread that
-- overlaps the month and has none yet, and advances the thread (book value down, accumulated depreciation
-- up, days); taking back removes the month's rows and gives each thread back exactly what its row took.
--   Days: the thread's days within the month, at most its remaining days.
--   Straight line: the remaining depreciable value (book value above the residual) over the remaining
--   days, so the last day brings the thread to its residual value exactly.
--   Declining: the rate of the book value at the start of the thread's year (its anniversary), per day of
--   a 365-day year; a month the anniversary falls inside is split there: its days before at the old year's
--   base, the rest at the book value on the anniversary (the row keeps that base in YearBase for the months
--   after). The thread's last day takes the rest down to the residual value.
--   Amounts round to whole rials, halves away from zero.
-- The rate and method are those of the asset's state at the month's end. Returns the rows written or
-- removed.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_CalculationDepreciation(p_start text, p_end text, p_mode integer,
                                                             p_code text, p_assets integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp
-- a month of every plaque is ordered for its keys in memory
SET work_mem = '64MB' AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_year integer;
    v_month integer;
    v_finding record;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3627);
    IF p_mode NOT IN (1, 2) OR NOT dbo.Fun_Main_ValidSolarDate(p_start) OR p_end IS DISTINCT FROM dbo.Fun_Ass_MonthEnd(p_start)
       OR substr(p_start, 9, 2) <> '01' AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear f
                                                        WHERE f.Company = v_company AND f.StartFiscalYear = p_start) THEN
        RAISE EXCEPTION '%', 'ماه محاسبه نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear f WHERE f.Company = v_company
                      AND f.StartFiscalYear COLLATE "C" <= p_start AND f.EndFiscalYear COLLATE "C" >= p_end) THEN
        RAISE EXCEPTION '%', 'سال مالی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    -- One run of a company at a time: a second session waits and then sees the first one's months.
    PERFORM pg_advisory_xact_lock(hashtext('dbo.SP_Ass_CalculationDepreciation'), v_company);
    SELECT * INTO v_finding FROM dbo.SP_Ass_CheckBeforCalculationDepreciation(p_start, p_end, p_mode, p_code, p_assets) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', v_finding.DesError USING ERRCODE = 'check_violation',
            DETAIL = format('%s %s', v_finding.ErrorNo, v_finding.NoPlaque);
    END IF;
    v_year := substr(p_start, 1, 4)::integer;
    v_month := substr(p_start, 6, 2)::integer;

    IF p_mode = 2 THEN
        WITH gone AS (
            DELETE FROM Tbl_Ass_CalcAsset c
             USING Tbl_Ass_CalcThread t, dbo.Fun_Ass_DepreciationScope(v_company, p_start, p_end, p_code, p_assets) a
             WHERE t.Company = v_company AND t.RefAsset = a.RefAsset
               AND c.Company = v_company AND c.RNThread = t.RecNo AND c.IndexKind = 11
               AND c.Year = v_year AND c.Month = v_month
            RETURNING c.RNThread, c.DepStock, c.Days)
        UPDATE Tbl_Ass_CalcThread t
           SET PricePaper = t.PricePaper + g.DepStock, DepStock = t.DepStock - g.DepStock, CounterDay = t.CounterDay - g.Days,
               DaysRemain = t.CompleteDay - (t.CounterDay - g.Days)
          FROM gone g
         WHERE t.Company = v_company AND t.RecNo = g.RNThread;
        GET DIAGNOSTICS v_count = ROW_COUNT;
        RETURN v_count;
    END IF;

    WITH w AS MATERIALIZED (
        SELECT w.RecNo AS RNThread, w.Ranking, w.Days, w.Total, w.PricePaper,
               CASE WHEN w.Days >= w.Remaining THEN w.PricePaper - w.MaxPricePaper
                    WHEN w.StyleDep = 1 THEN round((w.PricePaper - w.MaxPricePaper) * w.Days / w.Remaining, 0)
                    ELSE least(w.PricePaper - w.MaxPricePaper, w.Before + round(w.NewBase * w.Rate * (w.Days - w.Pre) / 36500, 0))
               END AS DepStock,
               CASE WHEN w.StyleDep = 2 THEN CASE WHEN w.Days > w.Pre THEN w.NewBase ELSE w.YearBook END END AS YearBase,
               row_number() OVER (ORDER BY w.RecNo)::integer AS RowNo
          FROM (SELECT v.*, v.PricePaper - v.Before AS NewBase
                  FROM (SELECT u.*, round(u.YearBook * u.Rate * u.Pre / 36500, 0) AS Before
                          FROM (SELECT x.*, CASE WHEN x.Inside IS NULL THEN x.Days
                                                 ELSE least(x.Days, greatest(0, substr(x.Inside, 9, 2)::integer - x.FirstDay)) END AS Pre
                                  FROM (SELECT t.RecNo, t.Total, t.PricePaper, t.MaxPricePaper, a.StyleDep, a.Rate,
                                               t.CompleteDay - t.CounterDay AS Remaining,
                                               -- rank 1 is the opening row's, so a monthly row always holds the asset
                                               coalesce(h.Ranking, 1) + 1 AS Ranking,
                                               least(t.CompleteDay - t.CounterDay,
                                                     substr(CASE WHEN t.EndDate <> '' AND t.EndDate COLLATE "C" < p_end THEN t.EndDate ELSE p_end END, 9, 2)::integer
                                                     - substr(greatest(t.StartDate COLLATE "C", p_start), 9, 2)::integer + 1) AS Days,
                                               substr(greatest(t.StartDate COLLATE "C", p_start), 9, 2)::integer AS FirstDay,
                                               y.Inside,
                                               coalesce(h.YearBase, t.PricePaper + coalesce(h.YearDep, 0)) AS YearBook
                                          FROM dbo.Fun_Ass_DepreciationScope(v_company, p_start, p_end, p_code, p_assets) a
                                          JOIN Tbl_Ass_CalcThread t ON t.Company = v_company AND t.RefAsset = a.RefAsset
                                          -- the last anniversary on or before the month's first day, and one inside
                                          -- the month (a declining thread's year that turns after its first day)
                                          CROSS JOIN LATERAL (SELECT CASE WHEN substr(t.StartDate, 6) COLLATE "C" <= substr(p_start, 6)
                                                                          THEN substr(p_start, 1, 4) ELSE lpad((v_year - 1)::text, 4, '0') END
                                                                     || substr(t.StartDate, 5) AS Anniversary,
                                                                     CASE WHEN a.StyleDep = 2 AND substr(t.StartDate, 6, 2) = substr(p_start, 6, 2)
                                                                               AND substr(t.StartDate, 9, 2) > '01'
                                                                               AND substr(t.StartDate, 1, 4) COLLATE "C" < substr(p_start, 1, 4)
                                                                               AND substr(t.StartDate, 9, 2) COLLATE "C" <= substr(p_end, 9, 2)
                                                                          THEN substr(p_start, 1, 5) || substr(t.StartDate, 6) END AS Inside) y
                                          -- the thread's rows read once, through its own index: the last rank, this year's
                                          -- depreciation and base, and whether the month is there already
                                          CROSS JOIN LATERAL (SELECT max(c.Ranking) AS Ranking,
                                                                     sum(c.DepStock) FILTER (WHERE c.IndexKind = 11
                                                                                               AND c.Date COLLATE "C" >= y.Anniversary) AS YearDep,
                                                                     (array_agg(c.YearBase ORDER BY c.Ranking DESC)
                                                                          FILTER (WHERE c.IndexKind = 11 AND c.Date COLLATE "C" >= y.Anniversary))[1] AS YearBase,
                                                                     coalesce(bool_or(c.IndexKind = 11 AND c.Year = v_year AND c.Month = v_month),
                                                                              false) AS Done
                                                                FROM Tbl_Ass_CalcAsset c
                                                               WHERE c.Company = v_company AND c.RNThread = t.RecNo) h
                                         WHERE t.StartDate COLLATE "C" <= p_end AND (t.EndDate = '' OR t.EndDate COLLATE "C" >= p_start)
                                           AND t.PricePaper > t.MaxPricePaper AND t.CompleteDay > t.CounterDay AND NOT h.Done
                                           FOR UPDATE OF t) x) u) v) w
         WHERE w.Days > 0),
    k AS (SELECT CASE WHEN count(*) > 0 THEN Main.Fun_TakeKeys(v_company, 'dbo', 'Tbl_Ass_CalcAsset', count(*)::integer) END AS First
            FROM w),
    ins AS (
        INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, IndexKind, Date, Days, Year, Month, DepStock,
                                       Total, SumDepStock, PricePaper, YearBase)
        SELECT v_company, k.First + w.RowNo - 1, w.RNThread, w.Ranking, 11, p_end, w.Days, v_year, v_month, w.DepStock,
               w.Total, w.Total - (w.PricePaper - w.DepStock), w.PricePaper - w.DepStock, w.YearBase
          FROM w CROSS JOIN k
        RETURNING RNThread, DepStock, Days)
    UPDATE Tbl_Ass_CalcThread t
       SET PricePaper = t.PricePaper - i.DepStock, DepStock = t.DepStock + i.DepStock, CounterDay = t.CounterDay + i.Days,
           DaysRemain = t.CompleteDay - (t.CounterDay + i.Days)
      FROM ins i
     WHERE t.Company = v_company AND t.RecNo = i.RNThread;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_CalculationDepreciation(text, text, integer, text, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_CalculationDepreciation(text, text, integer, text, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_CalculationDepreciation IS
    'The monthly depreciation run and its taking back, one transaction. Called by the depreciation window on its worker connection.';
