-- The last day of depreciation of a thread that starts on p_start, by its rule's method (p_style):
--   1 straight line: p_value whole years on (the same day, or the last of a shorter Esfand), less a day;
--   2 declining at p_value percent: 100 % ends with the fiscal year (p_fiscal_end); otherwise the year by
--     year walk from the cost (p_cost) down to the residual value (p_residual): each year takes its rate
--     of the book value at its start for its days (both ends included) over a 365-day year, in whole rials,
--     and the year in which the book value would pass the residual ends after its share of that year's
--     days; empty when the cost is below the residual or a year's amount rounds to nothing;
--   anything else: empty.
-- The one reckoning of an asset's life: every save that writes a thread's life calls it.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CompleteDate(p_style integer, p_value numeric, p_start text, p_cost numeric,
                                                   p_residual numeric, p_fiscal_end text)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_start text := p_start;
    v_next text;
    v_end text;
    v_book numeric := round(coalesce(p_cost, 0), 0);
    v_residual numeric := round(coalesce(p_residual, 0), 0);
    v_days integer;
    v_amount numeric;
BEGIN
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_start), false) THEN
        RETURN '';
    END IF;
    IF p_style = 1 THEN
        IF coalesce(trunc(p_value), 0) <= 0 THEN
            RETURN '';
        END IF;
        RETURN Clr.Fun_SolarAddDays(dbo.Fun_Ass_YearsOn(p_start, trunc(p_value)::integer), -1);
    ELSIF p_style <> 2 OR p_style IS NULL THEN
        RETURN '';
    END IF;
    IF p_value >= 100 THEN
        RETURN coalesce(p_fiscal_end, '');
    END IF;
    IF v_book < v_residual OR coalesce(p_value, 0) <= 0 THEN
        RETURN '';
    END IF;
    -- A walk that does not reach the residual value in this many years never will.
    FOR y IN 1 .. 1000 LOOP
        EXIT WHEN v_residual > v_book;
        v_next := dbo.Fun_Ass_YearsOn(v_start, 1);
        v_end := Clr.Fun_SolarAddDays(v_next, -1);
        v_days := dbo.Fun_Ass_DayCount(v_start, v_end);
        v_amount := round(v_book * p_value * v_days / 36500, 0);
        IF v_amount = 0 THEN
            RETURN '';
        END IF;
        IF v_book - v_amount >= v_residual THEN
            v_book := v_book - v_amount;
            IF v_book = v_residual THEN
                RETURN v_end;
            END IF;
            v_start := v_next;
            CONTINUE;
        END IF;
        v_days := round(v_days * (v_book - v_residual) / v_amount, 0)::integer;
        RETURN CASE WHEN v_days > 0 THEN Clr.Fun_SolarAddDays(v_start, v_days) ELSE v_start END;
    END LOOP;
    RETURN '';
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_CompleteDate(integer, numeric, text, numeric, numeric, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_CompleteDate IS
    'The completion date of a depreciation thread by its rule. Called by dbo.SP_Ass_SaveEstablishment, dbo.SP_Ass_SetThreadLife, dbo.SP_Ass_SavePriceChange and dbo.SP_Ass_SaveChange; the windows show what they stored.';
