-- A total split into p_count monthly parts in thousands of rials, the last taking the difference, so the parts
-- sum to the total exactly. A loan's part (p_kind 'loan') is the total / count to a whole rial and then to the
-- nearest thousand; a premium's ('premium') the total in thousands (rounded) divided by the count, the
-- remainder dropped. A part that would leave the last one below 0 is lowered by a thousand until it does not
-- (1,700 over three months is 0, 0 and 1,700, not 1,000, 1,000 and -300).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InstalmentSpread(p_total numeric, p_count integer, p_kind text)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_part numeric;
BEGIN
    IF p_count IS NULL OR p_count < 1 OR p_total IS NULL OR p_total < 0 THEN
        RETURN '{}'::numeric[];
    END IF;
    IF p_kind = 'loan' THEN
        v_part := dbo.Fun_Fee_RoundEven(dbo.Fun_Fee_RoundEven(p_total / p_count) / 1000) * 1000;
    ELSE
        v_part := div(dbo.Fun_Fee_RoundEven(p_total / 1000), p_count) * 1000;
    END IF;
    WHILE v_part > 0 AND v_part * (p_count - 1) > p_total LOOP
        v_part := v_part - 1000;
    END LOOP;
    RETURN array_fill(v_part, ARRAY[p_count - 1]) || (p_total - v_part * (p_count - 1));
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_InstalmentSpread IS
    'A total split into monthly parts of whole thousands, the last taking the rest. Called by dbo.Fun_Fee_LoanSchedule and dbo.Fun_Fee_PremiumSchedule.';
