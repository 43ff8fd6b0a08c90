-- The review of the budget chart of the session's company: one row per key of the level p_level (Group,
-- Total, Moein, Formal, CostCenter, Project, Valuta, Arm, Period) over the standard periods p_startperiod to
-- p_endperiod of the fiscal year p_fiscalyear (0: its first or last day), with the previous year's balance,
-- the opening balance before the range, the turnover within it and the closing balance, in rials and in
-- currency. Only the non-note budget voucher lines the user sees count (dbo.Fun_Bud_DocumentVisible: the
-- branch and issuer rights hide their lines here too); every non-empty array keeps the lines whose key of
-- that level is in it (the drill path's choices). A line without a key of the level (a detail account, a
-- centre...) falls in the row without a key. A balance shows on its debit or credit side by its sign.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_AccountPerusal(p_company integer, p_fiscalyear varchar, p_level text,
                                                     p_startperiod integer, p_endperiod integer, p_groups integer[],
                                                     p_totals integer[], p_moeins integer[], p_formals integer[],
                                                     p_centres integer[], p_projects integer[], p_valutas integer[],
                                                     p_arms integer[])
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, NameEN varchar, LastYearDebtor numeric,
               LastYearCreditor numeric, StartDebtor numeric, StartCreditor numeric, PerusalDebtor numeric,
               PerusalCreditor numeric, DebrisDebtor numeric, DebrisCreditor numeric, StartVDebtor numeric,
               StartVCreditor numeric, PerusalVDebtor numeric, PerusalVCreditor numeric, DebrisVDebtor numeric,
               DebrisVCreditor numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_range record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    SELECT * INTO v_range FROM dbo.Fun_Bud_PeriodRange(p_company, p_fiscalyear, p_level, p_startperiod, p_endperiod);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH l AS (
        SELECT r.Key, r.FiscalYear IS NOT DISTINCT FROM v_range.Prior AS Prior,
               r.FiscalYear = p_fiscalyear AND r.DocumentDate COLLATE "C" < v_range.StartDate AS Before,
               r.FiscalYear = p_fiscalyear AND r.DocumentDate COLLATE "C" >= v_range.StartDate
                   AND r.DocumentDate COLLATE "C" <= v_range.EndDate AS Within,
               r.Debtor, r.Creditor, r.VDebtor, r.VCreditor
          FROM dbo.Fun_Bud_ReviewLines(p_company, p_level, ARRAY[p_fiscalyear, v_range.Prior]::varchar[], p_groups,
                                       p_totals, p_moeins, p_formals, p_centres, p_projects, p_valutas, p_arms) r),
    s AS (
        SELECT l.Key,
               coalesce(sum(l.Debtor - l.Creditor) FILTER (WHERE l.Prior), 0) AS LastNet,
               coalesce(sum(l.Debtor - l.Creditor) FILTER (WHERE l.Before), 0) AS StartNet,
               coalesce(sum(l.Debtor) FILTER (WHERE l.Within), 0) AS PD,
               coalesce(sum(l.Creditor) FILTER (WHERE l.Within), 0) AS PC,
               coalesce(sum(l.VDebtor - l.VCreditor) FILTER (WHERE l.Before), 0) AS StartVNet,
               coalesce(sum(l.VDebtor) FILTER (WHERE l.Within), 0) AS PVD,
               coalesce(sum(l.VCreditor) FILTER (WHERE l.Within), 0) AS PVC
          FROM l WHERE l.Prior OR l.Before OR l.Within
         GROUP BY l.Key)
    SELECT s.Key, n.Code, n.Name, n.NameEN, greatest(s.LastNet, 0), greatest(-s.LastNet, 0),
           greatest(s.StartNet, 0), greatest(-s.StartNet, 0), s.PD, s.PC,
           greatest(s.StartNet + s.PD - s.PC, 0), greatest(-(s.StartNet + s.PD - s.PC), 0),
           greatest(s.StartVNet, 0), greatest(-s.StartVNet, 0), s.PVD, s.PVC,
           greatest(s.StartVNet + s.PVD - s.PVC, 0), greatest(-(s.StartVNet + s.PVD - s.PVC), 0)
      FROM s
      LEFT JOIN LATERAL dbo.Fun_Bud_LevelName(p_company, p_level, s.Key) n ON true
     ORDER BY n.Code NULLS LAST, s.Key;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_AccountPerusal(integer, varchar, text, integer, integer, integer[], integer[],
                                                 integer[], integer[], integer[], integer[], integer[], integer[])
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_AccountPerusal(integer, varchar, text, integer, integer, integer[], integer[],
                                                    integer[], integer[], integer[], integer[], integer[], integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_AccountPerusal IS
    'The budget chart''s review of one level over a range of standard periods. Called by the budget account review and the budget and accounting comparison.';
