-- A person's service-year card, rebuilt whole: an opening row (year 0, month 0) of the person's opening
-- service days, then one row per work record month with service days accrued (Tbl_Fee_BuyYears kind 0) or
-- paid out (any other kind), each with the balance after it; the balance is stored as the person's
-- YearsTotal. p_mode 'YearsCard' (the card) or 'Refresh' (the recalculation). Returns the balance in days.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalculatePersonelYears(p_company integer, p_person varchar, p_mode text)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_balance numeric;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_mode IS NULL OR p_mode NOT IN ('YearsCard', 'Refresh') THEN
        RAISE EXCEPTION 'invalid service-year mode %', p_mode USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company AND p.PersonelCode = p_person) THEN
        RAISE EXCEPTION 'پرسنل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_TempYears'), hashtext(p_company || '/' || p_person));
    DELETE FROM Tbl_Fee_TempYears WHERE Company = p_company AND PersonelCode = p_person;
    INSERT INTO Tbl_Fee_TempYears (Company, PersonelCode, Year, Month, BuyYears, SaveYears, Remain)
    SELECT p_company, p_person, r.Year, r.Month, r.Accrued, r.Paid,
           sum(r.Accrued - r.Paid) OVER (ORDER BY r.Year, r.Month)
      FROM (SELECT 0::smallint AS Year, 0::smallint AS Month, coalesce(p.Years, 0)::numeric AS Accrued,
                   0::numeric AS Paid
              FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company AND p.PersonelCode = p_person
            UNION ALL
            SELECT i.Year, i.Month, y.Accrued, y.Paid
              FROM Tbl_Fee_MonthInfo i
              JOIN (SELECT b.Year, b.Month, coalesce(sum(b.BuyYears) FILTER (WHERE b.IndexKind = 0), 0) AS Accrued,
                           coalesce(sum(b.BuyYears) FILTER (WHERE b.IndexKind <> 0), 0) AS Paid
                      FROM Tbl_Fee_BuyYears b WHERE b.Company = p_company AND b.PersonelCode = p_person
                     GROUP BY b.Year, b.Month) y ON y.Year = i.Year AND y.Month = i.Month
             WHERE i.Company = p_company AND i.PersonelCode = p_person AND (y.Accrued <> 0 OR y.Paid <> 0)) r;
    SELECT t.Remain INTO v_balance FROM Tbl_Fee_TempYears t
     WHERE t.Company = p_company AND t.PersonelCode = p_person ORDER BY t.Year DESC, t.Month DESC LIMIT 1;
    UPDATE Tbl_Fee_DefinePersonel SET YearsTotal = round(v_balance)
     WHERE Company = p_company AND PersonelCode = p_person AND YearsTotal IS DISTINCT FROM round(v_balance);
    RETURN v_balance;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalculatePersonelYears(integer, varchar, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CalculatePersonelYears(integer, varchar, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalculatePersonelYears IS
    'Rebuilds a person''s service-year card and stores the balance as YearsTotal. Called by the personnel window''s recalculation and service-year card.';
