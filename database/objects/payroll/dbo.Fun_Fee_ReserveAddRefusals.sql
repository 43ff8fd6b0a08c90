-- Why each of the persons may not go on the bonus, years or leave window's list of a month (p_index: the
-- bonus's calculation type, or 0 reserve and 1-3 buy-back), as the message the user sees; persons who may
-- go are not returned. Reason 1 the person's regular payslip of the month (for the bonus any, else a
-- calculated one), 2 the month's work record (the bonus at the end of employment refuses one; a years
-- buy-back with the month's work and a leave buy-back other than at the end of employment need one), 3 the
-- month's tax file (the bonus and the years at the end of employment), 4 a row of a later month (a reserve:
-- of this month or a later one). Only the first reason of a person, in the window's order. The work's right,
-- the session's company; the calculation holds its own refusals (dbo.Fun_Fee_ReserveRefusal).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveAddRefusals(p_kind varchar, p_company integer, p_year integer,
                                                         p_month integer, p_index integer, p_persons varchar[])
RETURNS TABLE (PersonelCode varchar, Reason smallint, Refusal text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reserve boolean := p_kind <> 'Tide' AND p_index = 0;
    v_monthname text := dbo.Fun_Fee_MonthName(p_month);
    v_taxfile boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF dbo.Fun_Fee_ReserveRight(p_kind, p_index) IS NULL OR p_month NOT BETWEEN 1 AND 12 THEN
        RAISE EXCEPTION 'نوع محاسبه معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, dbo.Fun_Fee_ReserveRight(p_kind, p_index));
    v_taxfile := EXISTS (SELECT 1 FROM Tbl_Fee_ShortReportTaxFee s
                          WHERE s.Company = p_company AND s.Year = p_year AND s.Month = p_month);
    RETURN QUERY
    SELECT c.PersonelCode, w.Reason, w.Refusal
      FROM (SELECT DISTINCT x AS PersonelCode FROM unnest(coalesce(p_persons, '{}')) x) c
      LEFT JOIN dbo.View_Fee_PersonelName n ON n.Company = p_company AND n.PersonelCode = c.PersonelCode
     CROSS JOIN LATERAL (
        SELECT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                        WHERE f.Company = p_company AND f.PersonelCode = c.PersonelCode AND f.Year = p_year
                          AND f.Month = p_month AND f.OrderCode = 0
                          AND (p_kind = 'Tide' OR coalesce(f.ISFee, 0) = 1)) AS paid,
               EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m
                        WHERE m.Company = p_company AND m.PersonelCode = c.PersonelCode AND m.Year = p_year
                          AND m.Month = p_month) AS worked,
               EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                        WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = c.PersonelCode
                          AND (r.Year > p_year OR (r.Year = p_year AND r.Month > p_month)
                               OR (v_reserve AND r.Year = p_year AND r.Month = p_month))) AS later) s
     CROSS JOIN LATERAL (
        SELECT CASE
                 WHEN p_kind = 'Tide' AND s.paid THEN 1
                 WHEN p_kind = 'Tide' AND p_index = 2 AND s.worked THEN 2
                 WHEN p_kind = 'Tide' AND p_index = 2 AND v_taxfile THEN 3
                 WHEN p_kind = 'Years' AND p_index = 3 AND v_taxfile THEN 3
                 WHEN p_kind <> 'Tide' AND NOT v_reserve AND NOT s.worked
                      AND ((p_kind = 'Years' AND p_index = 2) OR (p_kind = 'Vacation' AND p_index <> 3)) THEN 2
                 WHEN p_kind <> 'Tide' AND NOT v_reserve AND s.paid THEN 1
                 WHEN p_kind <> 'Tide' AND s.later THEN 4
               END::smallint AS Reason) k
     CROSS JOIN LATERAL (
        SELECT k.Reason,
               CASE k.Reason
                 WHEN 1 THEN CASE WHEN p_kind = 'Tide' THEN 'برای این پرسنل محاسبه فیش انجام شده است.'
                                  ELSE 'برای ''' || coalesce(nullif(n.PersonelName, ''), c.PersonelCode)
                                       || ''' در ماه انتخاب شده فیش حقوقی صادر شده است' END
                 WHEN 2 THEN CASE p_kind
                               WHEN 'Tide' THEN 'برای این  پرسنل کارکرد ماهانه وارد شده است.'
                               WHEN 'Years'
                                 THEN 'کارکرد ماهیانه ثبت نشده است و بازخرید سنوات با کارکرد ماهانه قابل ثبت نمی باشد'
                               ELSE 'کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد' END
                 WHEN 3 THEN 'برای ماه ' || v_monthname || ' دیسکت مالیاتی ایجاد شده است.'
                 ELSE 'ذخیره  یا بازخرید برای ماههای بعد اعمال شده است.'
               END AS Refusal) w
     WHERE k.Reason IS NOT NULL
     ORDER BY c.PersonelCode;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ReserveAddRefusals(varchar, integer, integer, integer, integer, varchar[])
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ReserveAddRefusals(varchar, integer, integer, integer, integer, varchar[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveAddRefusals IS
    'Why persons may not go on the bonus, years or leave window''s list. For that window.';
