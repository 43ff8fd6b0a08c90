-- A person's bonus ('Tide'), years-of-service ('Years') or leave ('Vacation') row of a month as the server
-- reckons it from the stored inputs: {days, saved, price, tax, containtax, exemption, fiat}; refuses with the
-- user's message what the figures may not be. Only the days are the caller's (the windows let them be
-- typed); the decree is the person's candidate decree of the type and insurance (dbo.SP_Fee_BuyYearsTide),
-- f the item's formula (107 the bonus, 130 the years, 134 the leave) by the program's evaluator inside the
-- server (Calc.Fun_Formula) over the person's operands (dbo.Fun_Fee_ReserveOperands). Every figure is whole
-- rials, halves to the even neighbour (dbo.Fun_Fee_RoundEven).
--   bonus     at least 1 day, and with the person's bonus days of the other months of the year no more than
--             the work calendar's days of the year (dayYear); b = days x f / dayYear, no more than
--             days x 90 minimum wages / dayYear. "درصدي": the percentage tax of b, net b - tax. "طبق جدول": no tax
--             here, containTax = P255 paid this year on regular payslips of types with Tax 1 (calculation
--             type 0 all months, 1 and 2 up to the month) + b; with s = the other months' bonus + b and e
--             the upper bound of the lowest exempt bracket (no state or private rate) of the year's tax table,
--             exemption = (s - e) - the other months' exemption when s > e, else 0 (and 0 without a bracket).
--   years     at least 1 day; a reserve (index 0) is f / dayYear x (the days in reserve before the month +
--             days) less the reserve made before the month; a buy-back f / dayYear x days.
--   leave     a reserve is f x (the leave days in reserve before the month + days) / 30 less the reserve made
--             (a negative balance gives a negative reserve); a buy-back of all the leave in reserve pays the
--             reserve made, of part of it the days x the reserve of one day (the reserve / the leave in
--             reserve, rounded first); the leave item's operands are decree or computed items only.
--   A bonus or buy-back under "درصدي" is taxed cent % less the person's exemption (dbo.Fun_Fee_PercentTax);
--   a reserve and a payment under the tax table are not taxed here.
-- Internal: for dbo.SP_Fee_SaveReserves, which checks the right, the company and the refusals first.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveReckoned(p_kind varchar, p_company integer, p_year integer,
                                                       p_month integer, p_employee integer, p_insurance integer,
                                                       p_paydate varchar, p_centtax numeric, p_taxtable boolean,
                                                       p_person varchar, p_index integer, p_days numeric)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reserve boolean := p_kind <> 'Tide' AND p_index = 0;
    v_item integer := CASE p_kind WHEN 'Tide' THEN 107 WHEN 'Years' THEN 130 ELSE 134 END;
    v_set jsonb := dbo.Fun_Fee_ReserveSettings(p_company, v_item, p_employee, p_insurance, p_year, p_paydate);
    v_dayyear numeric := (v_set ->> 'dayYear')::numeric;
    v_minfee numeric := (v_set ->> 'minFee')::numeric;
    v_c record;
    v_reply jsonb;
    v_bad record;
    v_f numeric;
    v_before numeric;
    v_amount numeric;
    v_tax numeric := 0;
    v_contain numeric;
    v_exempt numeric := 0;
    v_other record;
    v_e numeric;
    v_s numeric;
BEGIN
    IF p_kind = 'Vacation' THEN
        SELECT * INTO v_c FROM dbo.SP_Fee_BuyVacation(p_company, p_year, p_month, true, v_reserve, p_insurance,
                                                      p_employee, (v_set ->> 'minutesDay')::integer) c
         WHERE c.PersonelCode = p_person;
    ELSE
        SELECT * INTO v_c FROM dbo.SP_Fee_BuyYearsTide(p_company, p_year, p_month, true,
                                                       CASE WHEN p_kind = 'Tide' THEN 2 ELSE 1 END, p_insurance,
                                                       p_employee) c
         WHERE c.PersonelCode = p_person;
    END IF;
    IF v_c.PersonelCode IS NULL THEN
        RAISE EXCEPTION 'حکم پرسنل با نوع استخدام و بیمه انتخابی در این ماه معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_days IS NULL OR (p_kind <> 'Vacation' AND p_days < 1) THEN
        RAISE EXCEPTION 'مجموع روزها نمی تواند کوچکتر از 1 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind = 'Vacation' AND NOT v_reserve AND p_days < 0 THEN
        RAISE EXCEPTION 'مجموع روزها نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind <> 'Vacation' AND coalesce(v_dayyear, 0) <= 0 THEN
        RAISE EXCEPTION '%', 'تقویم کاری سال تعریف نشده است.' || dbo.Fun_Fee_WorkCalendarPlace() USING ERRCODE = 'division_by_zero';
    END IF;
    SELECT coalesce(sum(t.BuyTide), 0) AS Days, coalesce(sum(t.Price), 0) AS Price,
           coalesce(sum(t.Exemption), 0) AS Exemption INTO v_other
      FROM Tbl_Fee_BuyTide t
     WHERE t.Company = p_company AND t.PersonelCode = p_person AND t.Year = p_year AND t.Month <> p_month;
    IF p_kind = 'Tide' AND p_days + v_other.Days > v_dayyear THEN
        RAISE EXCEPTION '%', 'تعداد روزها نمی تواند بیشتر از ' || trim_scale(v_dayyear) || ' باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_set ->> 'formula', '') = '' THEN
        RAISE EXCEPTION '%', 'فرمول عامل P' || v_item || ' تعریف نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind = 'Vacation' THEN
        -- The leave's own reading takes a decree item from the decree and a computed one from the payslip.
        SELECT m.FarsiBehoof, m.BehoofCode INTO v_bad
          FROM regexp_split_to_table(v_set ->> 'formula', '\n') AS t(token)
          JOIN Tbl_Fee_BehoofMaster m ON m.Company = p_company AND '@P' || m.BehoofCode = btrim(t.token)
         WHERE m.BehoofTypeIndex NOT IN (0, 1)
         LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', 'عامل ' || v_bad.FarsiBehoof || ' (P' || v_bad.BehoofCode
                                 || ') از نوع مجاز نیست و فرمول مرخصی اشتباه است ' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    v_reply := Calc.Fun_Formula(jsonb_build_object(
        'formula', v_set ->> 'formula', 'reading', CASE WHEN p_kind = 'Vacation' THEN 'leaveReserve' ELSE 'salary' END,
        'values', dbo.Fun_Fee_ReserveOperands(p_company, p_person, v_c.FiatCode, p_year, p_month)));
    IF v_reply IS NULL OR v_reply ? 'error' THEN
        RAISE EXCEPTION '%', coalesce(v_reply -> 'error' ->> 'message', 'فرمول عامل P' || v_item || ' خوانا نیست.')
            USING ERRCODE = 'check_violation';
    END IF;
    v_f := (v_reply ->> 'value')::numeric;
    IF p_kind = 'Vacation' THEN
        v_f := dbo.Fun_Fee_RoundEven(v_f);
    END IF;

    IF p_kind = 'Tide' THEN
        v_amount := dbo.Fun_Fee_RoundEven(p_days * v_f / v_dayyear);
        IF v_minfee IS NOT NULL THEN
            v_amount := least(v_amount, dbo.Fun_Fee_RoundEven(p_days * 90 * v_minfee / v_dayyear));
        END IF;
        IF NOT p_taxtable THEN
            v_contain := v_amount;
            v_tax := dbo.Fun_Fee_PercentTax(p_company, p_person, v_c.FiatCode, p_employee, p_paydate, p_centtax,
                                            v_amount);
            v_exempt := v_tax;
        ELSE
            v_contain := dbo.Fun_Fee_RoundEven(v_amount + coalesce((
                SELECT sum(i.Amount) FROM Tbl_Fee_MonthFee f
                  JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode
                                              AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = f.OrderCode
                  JOIN Tbl_Fee_FiatMaster x ON x.Company = f.Company AND x.PersonelCode = f.PersonelCode
                                           AND x.FiatCode = f.FiatCode
                  JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = x.Company AND e.EmployeeCode = x.EmployeeCode
                 WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year AND f.OrderCode = 0
                   AND (p_index = 0 OR f.Month <= p_month) AND e.Tax = 1 AND i.ItemName = 'P255'), 0));
            v_e := dbo.Fun_Fee_TideExemptBound(p_company, p_employee, p_year);
            v_s := v_other.Price + v_amount;
            IF v_e IS NOT NULL AND v_s > v_e THEN
                v_exempt := dbo.Fun_Fee_RoundEven(v_s - v_e) - v_other.Exemption;
            END IF;
        END IF;
    ELSE
        v_before := coalesce((SELECT r.Days FROM dbo.View_Fee_Reserves r
                               WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person
                                 AND r.Year = p_year AND r.Month = p_month AND r.IndexKind = p_index), 0);
        IF p_kind = 'Years' THEN
            v_amount := CASE WHEN v_reserve THEN dbo.Fun_Fee_RoundEven(v_f / v_dayyear * (v_c.PriorDays + p_days)) - v_c.Saved
                             ELSE dbo.Fun_Fee_RoundEven(v_f / v_dayyear * p_days) END;
        ELSIF v_reserve THEN
            v_amount := dbo.Fun_Fee_RoundEven(v_f * (v_c.PriorDays + p_days) / 30) - v_c.Saved;
        ELSE
            -- The leave offered is what is in reserve now plus what this row had already taken out of it;
            -- all of it takes the whole reserve, part of it the reserve of one day, rounded, times the days.
            v_amount := CASE WHEN v_c.Days + v_before = 0 THEN 0
                             WHEN p_days = v_c.Days + v_before THEN v_c.Saved
                             ELSE dbo.Fun_Fee_RoundEven(
                                      p_days * dbo.Fun_Fee_RoundEven(v_c.Saved / (v_c.Days + v_before))) END;
        END IF;
        IF NOT v_reserve AND NOT p_taxtable AND v_amount > 0 THEN
            v_tax := dbo.Fun_Fee_PercentTax(p_company, p_person, v_c.FiatCode, p_employee, p_paydate, p_centtax,
                                            v_amount);
        END IF;
        v_contain := v_amount;
        v_exempt := v_tax;
    END IF;
    RETURN jsonb_build_object('days', p_days, 'saved', CASE WHEN p_kind = 'Tide' THEN 0 ELSE v_c.Saved END,
                              'price', v_amount, 'tax', v_tax, 'containtax', v_contain, 'exemption', v_exempt,
                              'fiat', v_c.FiatCode);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ReserveReckoned(varchar, integer, integer, integer, integer, integer, varchar,
                                                   numeric, boolean, varchar, integer, numeric) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveReckoned IS
    'A person''s bonus, years or leave row of a month as the server reckons it. For dbo.SP_Fee_SaveReserves.';
