-- Equal instalments of p_amount placed from the first due day p_first (a day of p_period's calendar after
-- p_after, the forecast row's date) every p_step day rows of the period's calendar, a day 31 not counted:
-- each the quotient with halves to the even neighbour, the last the amount less the earlier ones, so the
-- schedule always adds up to the amount (1,000,000 in three: 333,333, 333,333, 333,334). A schedule whose
-- last due day falls after the period's last day is refused.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_InstalmentPlan(p_company integer, p_period integer, p_after varchar,
                                                      p_first integer, p_count integer, p_step integer,
                                                      p_amount numeric)
RETURNS TABLE (Instalment integer, RNCalendar integer, PersianDate varchar, Amount numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_ids integer[];
    v_dates varchar[];
    v_days integer[];
    v_shares numeric[];
    v_at integer;
    v_moved integer;
    v_j integer;
    v_positions integer[];
BEGIN
    IF coalesce(p_count, 0) < 1 OR coalesce(p_step, 0) < 1 OR coalesce(p_amount, 0) <= 0 THEN
        RETURN;
    END IF;
    SELECT array_agg(c.Id ORDER BY c.PersianDate, c.Id), array_agg(c.PersianDate ORDER BY c.PersianDate, c.Id),
           array_agg(c.Day ORDER BY c.PersianDate, c.Id)
      INTO v_ids, v_dates, v_days
      FROM dbo.Tbl_Cos_Calendar c
     WHERE c.Company = p_company AND c.RNPeriod = p_period AND c.PersianDate > coalesce(p_after, '');
    v_at := array_position(v_ids, p_first);
    IF v_at IS NULL THEN
        RETURN;
    END IF;
    v_shares := dbo.Fun_Cos_Spread(p_amount, p_count, 0);
    v_positions := ARRAY[v_at];
    FOR v_j IN 2 .. p_count LOOP
        v_moved := 0;
        WHILE v_moved < p_step LOOP
            v_at := v_at + 1;
            EXIT WHEN v_at > cardinality(v_ids);
            IF v_days[v_at] IS DISTINCT FROM 31 THEN
                v_moved := v_moved + 1;
            END IF;
        END LOOP;
        IF v_at > cardinality(v_ids) THEN
            RAISE EXCEPTION 'بازه پرداخت خارج از محدوده دوره بودجه می باشد' USING ERRCODE = 'check_violation';
        END IF;
        v_positions := v_positions || v_at;
    END LOOP;
    RETURN QUERY SELECT j, v_ids[v_positions[j]], v_dates[v_positions[j]], v_shares[j]
                   FROM generate_series(1, p_count) j ORDER BY j;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_InstalmentPlan(integer, integer, varchar, integer, integer, integer, numeric)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_InstalmentPlan IS
    'Equal instalments of an amount at a fixed step of calendar days, the last the rest. Called by TForm_Bud_RecoverySalObject.';
