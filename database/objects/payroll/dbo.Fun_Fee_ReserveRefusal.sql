-- Why a person's bonus, years or leave row of a month (p_index: the bonus's calculation type, or 0 reserve
-- and 1-3 buy-back) may not be written or removed, as the message the user sees; null when it may. In
-- this order: a posted row of the month of the same mode, a buy-back of the month under a reserve, any row
-- of a later month, and, for a payment (a bonus or a buy-back), the person's calculated regular payslip of
-- the month, which has read it.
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
    ELSE
        RETURN NULL;
    END IF;
    SELECT n.PersonelName INTO v_name FROM dbo.View_Fee_PersonelName n
     WHERE n.Company = p_company AND n.PersonelCode = p_person;
    RETURN 'برای پرسنل "' || coalesce(nullif(v_name, ''), p_person) || '"' || v_why;
END $$;
