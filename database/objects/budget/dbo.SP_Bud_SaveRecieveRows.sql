-- Saves the session's resource (p_resource) or use forecast list, its temporary table
-- Tbl_Bud_TempRecieveResource or Tbl_Bud_TempRecieveCosts, as the rows of one period, station, budget kind
-- and branch: a row without a key becomes a new row, the others change their row (a row of another
-- selection is refused). Every row needs its definition (Tbl_Bud_DefineResource, Tbl_Bud_DefineCosts), a
-- day of the period, an amount and a rate of at most 100, checked from the first row. The whole rate
-- (halves to even) of the amount is a resource's interest, and the amount less it a use's instalment part,
-- computed here. Runs with the caller's rights (402 new, 403 change); returns the count of new rows.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveRecieveRows(p_resource boolean, p_company integer, p_period integer,
                                                     p_centre integer, p_kind integer, p_arm integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    -- The two lists differ only in these names, all fixed here.
    v_side text := CASE WHEN p_resource THEN 'Resource' ELSE 'Costs' END;
    v_temp text := lower('Tbl_Bud_TempRecieve' || v_side);
    v_rows text := lower('Tbl_Bud_EstimateRecieve' || v_side);
    v_key text := lower('RN' || v_side);
    v_account text := CASE WHEN p_resource THEN 'rnmoeincreditor' ELSE 'rnmoeinprofit' END;
    v_account1 text := v_account || '1';
    v_price text := CASE WHEN p_resource THEN 'dbo.Fun_Bud_EvenRound(t.ProfitPrecent) * t.Tot / 100'
                         ELSE 't.Tot - dbo.Fun_Bud_EvenRound(t.ProfitPrecent) * t.Tot / 100' END;
    v_row record;
    v_missing boolean;
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_centre, NULL, p_arm);
    FOR v_row IN EXECUTE format(
        'SELECT EXISTS (SELECT 1 FROM dbo.%I d WHERE d.Company = $1 AND d.RecNo = t.%I) AS Defined,'
        ' t.RNCalendar, t.Tot, t.ProfitPrecent FROM pg_temp.%I t WHERE t.Company = $1 ORDER BY t.Row, t.AutoNumber',
        lower('Tbl_Bud_Define' || v_side), v_key, v_temp) USING p_company LOOP
        IF NOT v_row.Defined THEN
            RAISE EXCEPTION '%', CASE WHEN p_resource THEN 'منبع وارد نشده است' ELSE 'مصرف وارد نشده است' END
                USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_Calendar c
                        WHERE c.Company = p_company AND c.Id = v_row.RNCalendar AND c.RNPeriod = p_period) THEN
            RAISE EXCEPTION 'تاریخ وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.Tot, 0) <= 0 THEN
            RAISE EXCEPTION 'مبلغ وارد نشده است!' USING ERRCODE = 'check_violation';
        END IF;
        IF coalesce(v_row.ProfitPrecent, 0) NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION 'نرخ بهره اشتباه است' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    EXECUTE format(
        'UPDATE dbo.%1$I s'
        '   SET Row = t.Row, %2$I = t.%2$I, RNCalendar = t.RNCalendar, Tot = t.Tot,'
        '       ProfitPrecent = coalesce(t.ProfitPrecent, 0), ProfitPrice = %5$s,'
        '       RNMoein = nullif(t.RNMoein, 0), RNMoein1 = nullif(t.RNMoein1, 0), %3$I = nullif(t.%3$I, 0),'
        '       %4$I = nullif(t.%4$I, 0), Des = t.Des, RNFormal = nullif(t.RNFormal, 0), StateFormal = t.StateFormal'
        '  FROM pg_temp.%6$I t'
        ' WHERE t.Company = $1 AND coalesce(t.RecNo, 0) <> 0 AND s.Company = $1 AND s.RecNo = t.RecNo'
        '   AND s.RNPeriod = $2 AND s.RNCostCenter = $3 AND s.BudgetKind = $4 AND coalesce(s.RNArm, 0) = coalesce($5, 0)'
        '   AND (s.Row, s.%2$I, s.RNCalendar, s.Tot, s.ProfitPrecent, s.RNMoein, s.RNMoein1, s.%3$I, s.%4$I, s.Des,'
        '        s.RNFormal, s.StateFormal)'
        '       IS DISTINCT FROM (t.Row, t.%2$I, t.RNCalendar, t.Tot, coalesce(t.ProfitPrecent, 0), nullif(t.RNMoein, 0),'
        '                         nullif(t.RNMoein1, 0), nullif(t.%3$I, 0), nullif(t.%4$I, 0), t.Des, nullif(t.RNFormal, 0),'
        '                         t.StateFormal)',
        v_rows, v_key, v_account, v_account1, v_price, v_temp)
        USING p_company, p_period, p_centre, p_kind, p_arm;
    EXECUTE format(
        'SELECT EXISTS (SELECT 1 FROM pg_temp.%I t WHERE t.Company = $1 AND coalesce(t.RecNo, 0) <> 0'
        '                  AND NOT EXISTS (SELECT 1 FROM dbo.%I s WHERE s.Company = $1 AND s.RecNo = t.RecNo'
        '                                     AND s.RNPeriod = $2 AND s.RNCostCenter = $3 AND s.BudgetKind = $4'
        '                                     AND coalesce(s.RNArm, 0) = coalesce($5, 0)))',
        v_temp, v_rows)
        INTO v_missing USING p_company, p_period, p_centre, p_kind, p_arm;
    IF v_missing THEN
        RAISE EXCEPTION '%', CASE WHEN p_resource THEN 'ردیف پیش بینی منابع یافت نشد'
                                  ELSE 'ردیف پیش بینی مصارف یافت نشد' END
            USING ERRCODE = 'no_data_found';
    END IF;
    EXECUTE format(
        'INSERT INTO dbo.%1$I (Company, Row, RNPeriod, RNCostCenter, %2$I, RNCalendar, Tot, ProfitPrecent, ProfitPrice,'
        '                      RNMoein, RNMoein1, %3$I, %4$I, Des, RNFormal, StateFormal, RNArm, BudgetKind)'
        'SELECT $1, t.Row, $2, $3, t.%2$I, t.RNCalendar, t.Tot, coalesce(t.ProfitPrecent, 0), %5$s,'
        '       nullif(t.RNMoein, 0), nullif(t.RNMoein1, 0), nullif(t.%3$I, 0), nullif(t.%4$I, 0), t.Des,'
        '       nullif(t.RNFormal, 0), t.StateFormal, nullif($5, 0), $4'
        '  FROM pg_temp.%6$I t'
        ' WHERE t.Company = $1 AND coalesce(t.RecNo, 0) = 0'
        ' ORDER BY t.Row, t.AutoNumber',
        v_rows, v_key, v_account, v_account1, v_price, v_temp)
        USING p_company, p_period, p_centre, p_kind, p_arm;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SaveRecieveRows(boolean, integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveRecieveRows(boolean, integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveRecieveRows IS
    'Saves the session''s resource or use forecast list. Called by dbo.SP_Bud_SaveRecieveResource and dbo.SP_Bud_SaveRecieveCosts.';
