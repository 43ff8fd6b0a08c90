-- Why a month may not be computed (p_type 1) or taken back (2) for the assets covered: 1 the month
-- before was not computed for a thread that needs it (one that began before the month, or on its first day
-- from a parent thread), 1 the month after is computed already, 2 a voucher was issued for the month.
-- One row per finding; none when the run may go.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_CheckBeforCalculationDepreciation(p_start text, p_end text, p_type integer,
                                                                      p_code text, p_assets integer[])
RETURNS TABLE (ErrorNo integer, NoPlaque text, DesError text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_prev text := dbo.Fun_Ass_MonthShift(p_start, -1);
    v_next text := dbo.Fun_Ass_MonthShift(p_start, 1);
BEGIN
    IF p_type = 1 THEN
        RETURN QUERY
        SELECT DISTINCT 1, a.NoPlaque, 'استهلاک ماه قبل دارایی محاسبه نشده است.'::text
          FROM dbo.Fun_Ass_DepreciationScope(v_company, p_start, p_end, p_code, p_assets) a
          JOIN Tbl_Ass_CalcThread t ON t.Company = v_company AND t.RefAsset = a.RefAsset
         WHERE t.StartDate COLLATE "C" <= p_end AND (t.EndDate = '' OR t.EndDate COLLATE "C" >= p_start)
           AND t.PricePaper > t.MaxPricePaper AND t.CompleteDay > t.CounterDay
           AND (t.StartDate COLLATE "C" < p_start OR t.StartDate = p_start AND t.RNParent <> 0)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Ass_CalcAsset c
                            WHERE c.Company = v_company AND c.RNThread IN (t.RecNo, t.RNParent) AND c.IndexKind = 11
                              AND c.Year = substr(v_prev, 1, 4)::integer AND c.Month = substr(v_prev, 6, 2)::integer)
         ORDER BY 2;
    ELSE
        RETURN QUERY
        SELECT DISTINCT f.ErrorNo, f.NoPlaque, f.DesError FROM (
            SELECT 1 AS ErrorNo, a.NoPlaque, 'استهلاک ماه بعد دارایی محاسبه شده است'::text AS DesError
              FROM dbo.Fun_Ass_DepreciationScope(v_company, p_start, p_end, p_code, p_assets) a
              JOIN Tbl_Ass_CalcThread t ON t.Company = v_company AND t.RefAsset = a.RefAsset
              JOIN Tbl_Ass_CalcAsset c ON c.Company = v_company AND c.RNThread = t.RecNo AND c.IndexKind = 11
             WHERE c.Year = substr(v_next, 1, 4)::integer AND c.Month = substr(v_next, 6, 2)::integer
            UNION ALL
            SELECT 2, a.NoPlaque, 'برای پلاک دارایی سند حسابداری صادر شده است'
              FROM dbo.Fun_Ass_DepreciationScope(v_company, p_start, p_end, p_code, p_assets) a
              JOIN Tbl_Ass_CalcThread t ON t.Company = v_company AND t.RefAsset = a.RefAsset
              JOIN Tbl_Ass_CalcAsset c ON c.Company = v_company AND c.RNThread = t.RecNo AND c.IndexKind = 11
             WHERE c.Year = substr(p_start, 1, 4)::integer AND c.Month = substr(p_start, 6, 2)::integer
               AND c.AdvertNo > 0) f
         ORDER BY 1, 2;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_CheckBeforCalculationDepreciation(text, text, integer, text, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_CheckBeforCalculationDepreciation(text, text, integer, text, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_CheckBeforCalculationDepreciation IS
    'The findings that refuse a monthly depreciation run or its taking back. Called by the depreciation window and by dbo.SP_Ass_CalculationDepreciation.';
