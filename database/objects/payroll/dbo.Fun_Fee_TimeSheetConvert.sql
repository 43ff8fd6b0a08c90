-- One share of a time-sheet item completed from the value it was given in: p_input 'C' a percentage,
-- 'T' a time in minutes, 'A' rials; p_total the item's amount (its whole rials count), p_base its time base
-- in minutes. A percentage gives the time round(P x base / 100) and the rials round(P x total / 100); a time
-- gives T x 100 / base percent to two decimals, or 100 % and the whole base when it reaches the base (no
-- share goes beyond the person's working time), and the rials floor(percent x total / 100); rials give
-- A / total x 100 percent and the time round(percent x base) / 100 (whole minutes). Rounding is half away
-- from zero. Refused: a negative value, a percentage above 100, rials above the item's amount, a time when the
-- base is 0 and rials when the amount is 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeSheetConvert(p_input text, p_value numeric, p_total numeric,
                                                        p_base integer)
RETURNS TABLE (Cent numeric, Hour integer, Minute integer, Amount numeric)
LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_total numeric := trunc(coalesce(p_total, 0));
    v_base integer := greatest(coalesce(p_base, 0), 0);
    v_value numeric := coalesce(p_value, 0);
    v_minutes bigint;
BEGIN
    IF v_value < 0 THEN
        RAISE EXCEPTION 'مقدار منفی در تایم شیت مجاز نیست' USING ERRCODE = 'check_violation';
    END IF;
    IF p_input = 'T' THEN
        IF v_base = 0 THEN
            RAISE EXCEPTION 'کارکرد پرسنل در این ماه صفر است و ساعت به درصد تبدیل نمی شود.'
                USING ERRCODE = 'check_violation';
        END IF;
        v_minutes := trunc(v_value);
        IF v_minutes * 100 / v_base < 100 THEN
            Cent := round(v_minutes * 100::numeric / v_base, 2);
        ELSE
            Cent := 100;
            v_minutes := v_base;
        END IF;
        Amount := floor(Cent * v_total / 100);
    ELSIF p_input = 'A' THEN
        IF v_total <= 0 THEN
            RAISE EXCEPTION 'مبلغ عامل صفر است و ريال به درصد تبدیل نمی شود.' USING ERRCODE = 'check_violation';
        END IF;
        Amount := round(v_value);
        IF Amount > v_total THEN
            RAISE EXCEPTION '%', 'مبلغ تسهیم (' || Amount || ' ريال) از مبلغ عامل (' || v_total
                                 || ' ريال) بیشتر است.' USING ERRCODE = 'check_violation';
        END IF;
        Cent := Amount / v_total * 100;
        v_minutes := trunc(round(Cent * v_base) / 100);
    ELSE
        IF v_value > 100 THEN
            RAISE EXCEPTION 'درصد تسهیم باید بین صفر و صد باشد' USING ERRCODE = 'check_violation';
        END IF;
        Cent := v_value;
        v_minutes := round(v_value * v_base / 100);
        Amount := round(v_value * v_total / 100);
    END IF;
    Hour := v_minutes / 60;
    Minute := v_minutes % 60;
    RETURN NEXT;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeSheetConvert(text, numeric, numeric, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeSheetConvert IS
    'A time-sheet share completed from its percentage, time or rials. Called by the time-sheet window as the user types and by the save dbo.SP_Fee_SaveCostProject.';
