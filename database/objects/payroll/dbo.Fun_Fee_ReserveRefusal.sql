-- Why a person's bonus, years or leave row of a month (p_index: the bonus's calculation type, or 0 reserve
-- and 1-3 buy-back) may not be written or removed, as the message the user sees; null when it may. In
-- this order: a posted row of the month of the same mode; a reserve under a buy-back of the month; any row
-- of a later month; for a payment (a bonus or a buy-back) the person's calculated regular payslip of the
-- month, which has read it, and for the bonus at the end of employment and the years bought back at the end
-- of employment the month's tax file; the month's work record: a leaver's years, and the leave of a person
-- still at work, need one, as do a buy-back paid with the month's work and a leave buy-back between months,
-- and the bonus at the end of employment refuses one; a project time sheet of the month (the bonus's, the
-- years reserve's, the leave reserve's); another session building the row's payroll voucher.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ReserveRefusal(p_kind varchar, p_company integer, p_person varchar,
                                                     p_year integer, p_month integer, p_index integer)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    v_reserve boolean := p_kind <> 'Tide' AND p_index = 0;
    v_thing text := CASE p_kind WHEN 'Tide' THEN 'عیدی' WHEN 'Years' THEN 'سنوات' ELSE 'مرخصی' END;
    v_monthname text := (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی',
                               'بهمن','اسفند'])[p_month];
    v_worked boolean := EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo m WHERE m.Company = p_company
                                   AND m.PersonelCode = p_person AND m.Year = p_year AND m.Month = p_month);
    v_left boolean := EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p
                               WHERE p.Company = p_company AND p.PersonelCode = p_person
                                 AND (coalesce(p.ActivePersonel, 0) = 1
                                      OR p.WorkEnd < p_year || '/' || lpad(p_month::text, 2, '0') || '/01'));
    v_taxfile boolean := EXISTS (SELECT 1 FROM Tbl_Fee_ShortReportTaxFee s WHERE s.Company = p_company
                                    AND s.Year = p_year AND s.Month = p_month);
    v_name text;
    v_why text;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person AND r.Year = p_year
                  AND r.Month = p_month AND r.AdvertNo > 0
                  AND (p_kind = 'Tide' OR (r.IndexKind = 0) = v_reserve)) THEN
        v_why := CASE WHEN p_kind = 'Tide' THEN ' سند حسابداری صادر شده است.'
                      ELSE ' سند حسابداری ' || CASE WHEN v_reserve THEN 'ذخیره ' ELSE 'بازخرید ' END || v_thing
                           || ' صادر شده است. ' END;
    ELSIF v_reserve AND EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                                 WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person
                                   AND r.Year = p_year AND r.Month = p_month AND r.IndexKind > 0) THEN
        v_why := CASE WHEN p_kind = 'Years' THEN ' محاسبه بازخرید سنوات انجام شده است.'
                      ELSE ' در ماه جاری محاسبه بازخرید مرخصی انجام شده است.' END;
    ELSIF EXISTS (SELECT 1 FROM dbo.View_Fee_Reserves r
                   WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = p_person
                     AND (r.Year > p_year OR (r.Year = p_year AND r.Month > p_month))) THEN
        v_why := CASE p_kind WHEN 'Years' THEN ' در ماههای بعدی ذخیره یا بازخرید سنوات انجام شده است.'
                             WHEN 'Vacation' THEN 'در ماههای بعدی ذخیره یا بازخرید انجام شده است.'
                             ELSE ' در ماههای بعدی ذخیره یا بازخرید انجام شده است.' END;
    ELSIF v_taxfile AND ((p_kind = 'Tide' AND p_index = 2) OR (p_kind = 'Years' AND p_index = 3)) THEN
        RETURN 'برای ماه ' || v_monthname || ' دیسکت مالیاتی ایجاد شده است.';
    ELSIF NOT v_reserve AND NOT (p_kind = 'Tide' AND p_index = 2)
          AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                       WHERE f.Company = p_company AND f.PersonelCode = p_person AND f.Year = p_year
                         AND f.Month = p_month AND f.OrderCode = 0 AND coalesce(f.ISFee, 0) = 1) THEN
        v_why := ' فیش حقوقی محاسبه شده است.';
    ELSIF p_kind <> 'Tide' AND NOT v_reserve
          AND (p_index = 2 OR (p_kind = 'Vacation' AND p_index = 1)) AND NOT v_worked THEN
        RETURN CASE WHEN p_kind = 'Years'
                    THEN 'کارکرد ماهیانه ثبت نشده است و بازخرید سنوات با کارکرد ماهانه قابل ثبت نمی باشد'
                    ELSE 'کارکرد ماهیانه ثبت نشده است و فقط بااتمام فعالیت قابل محاسبه می باشد' END;
    ELSIF NOT v_worked AND ((p_kind = 'Years' AND v_left) OR (p_kind = 'Vacation' AND NOT v_left)) THEN
        v_why := ' کارکرد وارد نشده است.';
    ELSIF p_kind = 'Tide' AND p_index = 2 AND v_worked THEN
        RETURN 'برای این  پرسنل کارکرد ماهانه وارد شده است.';
    ELSIF (p_kind = 'Tide' OR v_reserve)
          AND EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject c
                       WHERE c.Company = p_company AND c.PersonelCode = p_person AND c.Year = p_year
                         AND c.Month = p_month
                         AND c.IndexKind = CASE p_kind WHEN 'Tide' THEN 2 WHEN 'Years' THEN 3 ELSE 4 END) THEN
        v_why := ' تایم شیت محاسبه شده است.';
    ELSIF dbo.Fun_Fee_PostingHeld(p_company, ARRAY[dbo.Fun_Fee_ReservePostingKind(p_kind, p_index)], p_year,
                                  p_month, NULL, NULL) THEN
        IF p_kind = 'Tide' THEN
            RETURN 'عیدی ماه ' || v_monthname || '  در فرم صدور سند حسابداري باز است. ';
        END IF;
        v_why := ' این اطلاعات در جای دیگر در فرم صدور سند حسابداري باز است. ';
    ELSE
        RETURN NULL;
    END IF;
    SELECT n.PersonelName INTO v_name FROM dbo.View_Fee_PersonelName n
     WHERE n.Company = p_company AND n.PersonelCode = p_person;
    RETURN 'برای پرسنل "' || coalesce(nullif(v_name, ''), p_person) || '"' || v_why;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ReserveRefusal IS
    'Why a person''s bonus, years or leave row of a month may not change. For the reserves'' writers.';
