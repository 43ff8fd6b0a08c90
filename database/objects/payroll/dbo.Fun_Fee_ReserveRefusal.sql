-- Why a person's bonus, years or leave row of a month (p_index: the bonus's calculation type, or 0 reserve
-- and 1-3 buy-back) may not be written or removed, as the message the user sees; null when it may. In
-- this order: a posted row of the month of the same mode, a buy-back of the month under a reserve, any row
-- of a later month, for a payment (a bonus or a buy-back) the person's calculated regular payslip of the
-- month, which has read it; then the work record: a buy-back paid with the month's work (and a leave
-- buy-back between months) needs one, a bonus at the end of employment refuses one.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveRefusal(p_kind varchar, p_company integer, p_person varchar,
                                                     p_year integer, p_month integer, p_index integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_reserve boolean := p_kind <> 'Tide' AND p_index = 0;
    v_thing text := CASE p_kind WHEN 'Tide' THEN 'عیدی' WHEN 'Years' THEN 'سنوات' ELSE 'مرخصی' END;
    v_name text;
    v_why text;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person AND r.Year = p_year
                  AND r.Month = p_month AND r.AdvertNo > 0
                  AND (p_kind = 'Tide' OR (r.IndexKind = 0) = v_reserve)) THEN
        v_why := ' سند حسابداری ' || CASE WHEN p_kind = 'Tide' THEN '' WHEN v_reserve THEN 'ذخیره ' ELSE 'بازخرید ' END
                 || v_thing || ' صادر شده است.';
    ELSIF v_reserve AND EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                                 WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person
                                   AND r.Year = p_year AND r.Month = p_month AND r.IndexKind > 0) THEN
        v_why := ' در ماه جاری محاسبه بازخرید ' || v_thing || ' انجام شده است.';
    ELSIF EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                   WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person
                     AND (r.Year > p_year OR (r.Year = p_year AND r.Month > p_month))) THEN
        v_why := ' در ماههای بعدی ذخیره یا بازخرید انجام شده است.';
    ELSIF NOT v_reserve AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                     WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year
                                       AND f.Month = p_month AND f.OrderCode = 0 AND coalesce(f.ISFee, 0) = 1) THEN
        v_why := ' فیش حقوقی محاسبه شده است.';
    ELSIF p_kind <> 'Tide' AND NOT v_reserve
          AND (p_index = 2 OR (p_kind = 'Vacation' AND p_index = 1))
          AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company AND m.PersonelCode = p_person
                             AND m.Year = p_year AND m.Month = p_month) THEN
        RETURN CASE WHEN p_kind = 'Years'
                    THEN 'کارکرد ماهیانه ثبت نشده است و بازخرید سنوات با کارکرد ماهانه قابل ثبت نمی باشد'
                    ELSE 'کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد' END;
    ELSIF p_kind = 'Tide' AND p_index = 2
          AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company AND m.PersonelCode = p_person
                         AND m.Year = p_year AND m.Month = p_month) THEN
        RETURN 'برای این  پرسنل کارکرد ماهانه وارد شده است.';
    ELSE
        RETURN NULL;
    END IF;
    SELECT n.PersonelName INTO v_name FROM dbo.View_Fee_PersonelName n
     WHERE n.Company = p_company AND n.PersonelCode = p_person;
    RETURN 'برای پرسنل "' || coalesce(nullif(v_name, ''), p_person) || '"' || v_why;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveRefusal IS
    'Why a person''s bonus, years or leave row of a month may not change. For the reserves'' writers.';
