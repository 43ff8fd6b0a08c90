-- A person's leave balance, rebuilt whole from the monthly work records (one rule for every caller):
--   p_company, p_person   the session's company and a person of it;
--   p_year, p_month       the month the caller changed (0, 0 for the leave card); the whole ledger is rebuilt
--                         whatever they are, so a change of an earlier month reaches every later one;
--   p_mode                'VacationCard' (the card), 'VacationSave' (a leave reserve or buy-back),
--                         'MonthInfo' (a work record saved), 'MonthFee' (a payslip computed).
-- It rewrites the person's leave card rows (Tbl_Fee_TempVactory, minutes: an opening row of year 0 month 0
-- and one row per work record in year and month order) and puts the balance after each month, as
-- "days : hours : minutes" of the month's working day, into item P124 of that month's work record and of its
-- payslips (after a work record's save in the work record's own form, dbo.Fun_Fee_LeaveBalanceText). Per month: earned = (ceiling days x working day + ceiling hours x 60 + ceiling minutes) of the
-- type's entitled leave (code 1) x days worked (P100 + P104) / days of the month, whole minutes; taken = the
-- entitled leave V1 of the record; bought = the month's leave bought back or paid (kind other than 0) in
-- days. The opening balance is the person's opening leave at the first month's working day. A month earns
-- nothing without its type's entitled leave; a month whose type has no calendar for its year is refused,
-- as its days cannot be told in minutes. Returns the balance after the last month, in minutes.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_CalculateVacationForPersonel(p_company integer, p_person varchar,
                                                                   p_year integer, p_month integer, p_mode text)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_missing record;
    v_opening numeric;
    v_balance numeric;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_company IS DISTINCT FROM Main.Fun_SessionCompany() THEN
        RAISE EXCEPTION 'شما به اطلاعات این شرکت دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_mode IS NULL OR p_mode NOT IN ('VacationCard', 'VacationSave', 'MonthInfo', 'MonthFee') THEN
        RAISE EXCEPTION 'invalid leave balance mode %', p_mode USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company AND p.PersonelCode = p_person) THEN
        RAISE EXCEPTION 'پرسنل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- Two sessions rebuilding one person take turns.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_TempVactory'), hashtext(p_company || '/' || p_person));
    SELECT i.Year, i.Month, t.EmployeeName INTO v_missing
      FROM Tbl_Fee_MonthInfo i
      LEFT JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = i.Company AND t.EmployeeCode = i.EmployeeCode
     WHERE i.Company = p_company AND i.PersonelCode = p_person
       AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineWorkCalendar c
                        WHERE c.Company = i.Company AND c.EmployeeCode = i.EmployeeCode AND c.Year = i.Year
                          AND c.Hour IS NOT NULL)
     ORDER BY i.Year, i.Month LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'برای سال ' || v_missing.Year || ' با نوع استخدامی ' || coalesce(v_missing.EmployeeName, '')
                             || ' تقویم کاری تعریف نشده است.' || dbo.Fun_Fee_WorkCalendarPlace()
            USING ERRCODE = 'no_data_found';
    END IF;

    DELETE FROM Tbl_Fee_TempVactory WHERE Company = p_company AND PersonelCode = p_person;
    CREATE TEMP TABLE Tmp_Fee_LeaveMonths ON COMMIT DROP AS
    SELECT m.Year, m.Month, m.DayMinutes, m.Worked, m.MonthDays,
           CASE WHEN v.CodeVacation IS NULL OR m.MonthDays = 0 THEN 0
                ELSE trunc((v.DayMonth * m.DayMinutes + v.HourMonth * 60 + v.MinuteMonth) * m.Worked / m.MonthDays)
           END AS Earned,
           dbo.Fun_Fee_DurationMinutes(m.Taken, m.DayMinutes) AS Taken,
           m.Bought * m.DayMinutes AS Bought,
           first_value(m.DayMinutes) OVER (ORDER BY m.Year, m.Month) AS FirstDayMinutes
      FROM (SELECT i.Year, i.Month, i.EmployeeCode, c.Hour * 60 + coalesce(c.Minute, 0) AS DayMinutes,
                   coalesce((SELECT sum(x.Amount) FROM Tbl_Fee_MonthInfoItems x
                              WHERE x.Company = i.Company AND x.PersonelCode = i.PersonelCode AND x.Year = i.Year
                                AND x.Month = i.Month AND x.ItemName IN ('P100', 'P104')), 0) AS Worked,
                   coalesce(dbo.Fun_Fee_ReturnMonthDays(i.Company, i.EmployeeCode, i.Year, i.Month), 0) AS MonthDays,
                   (SELECT x.TextValue FROM Tbl_Fee_MonthInfoItems x
                     WHERE x.Company = i.Company AND x.PersonelCode = i.PersonelCode AND x.Year = i.Year
                       AND x.Month = i.Month AND x.ItemName = 'V1') AS Taken,
                   coalesce((SELECT sum(b.BuyVacation) FROM Tbl_Fee_BuyVacation b
                              WHERE b.Company = i.Company AND b.PersonelCode = i.PersonelCode AND b.Year = i.Year
                                AND b.Month = i.Month AND b.IndexKind <> 0), 0) AS Bought
              FROM Tbl_Fee_MonthInfo i
              JOIN Tbl_Fee_DefineWorkCalendar c ON c.Company = i.Company AND c.EmployeeCode = i.EmployeeCode
                                               AND c.Year = i.Year
             WHERE i.Company = p_company AND i.PersonelCode = p_person) m
      LEFT JOIN Tbl_Fee_DefineVacation v ON v.Company = p_company AND v.EmployeeCode = m.EmployeeCode
                                        AND v.CodeVacation = 1;

    SELECT coalesce(p.DVacation, 0) * coalesce((SELECT l.FirstDayMinutes FROM Tmp_Fee_LeaveMonths l LIMIT 1), 0)
           + coalesce(p.HVacation, 0) * 60 + coalesce(p.MVacation, 0)
      INTO v_opening
      FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company AND p.PersonelCode = p_person;
    -- A person without work records has no opening leave to count in: the card starts at 0.
    IF NOT EXISTS (SELECT 1 FROM Tmp_Fee_LeaveMonths) THEN
        v_opening := 0;
    END IF;

    INSERT INTO Tbl_Fee_TempVactory (Company, PersonelCode, Year, Month, DayinMonth, MonthDay, MonthVactory,
                                     MonthUsed, SaveVactory, Remain)
    SELECT p_company, p_person, 0, 0, 0, 0, v_opening, 0, 0, v_opening
    UNION ALL
    SELECT p_company, p_person, l.Year, l.Month, l.Worked, l.MonthDays, l.Earned, l.Taken, l.Bought,
           v_opening + sum(l.Earned - l.Bought - l.Taken) OVER (ORDER BY l.Year, l.Month)
      FROM Tmp_Fee_LeaveMonths l;

    -- The balance after each month onto its work record and payslips.
    INSERT INTO Tbl_Fee_MonthInfoItems AS x (Company, PersonelCode, Year, Month, ItemName, TextValue)
    SELECT p_company, p_person, r.Year, r.Month, 'P124',
           CASE WHEN p_mode = 'MonthInfo' THEN dbo.Fun_Fee_LeaveBalanceText(r.Remain, l.DayMinutes)
                ELSE dbo.Fun_Fee_DurationText(r.Remain, l.DayMinutes) END
      FROM Tbl_Fee_TempVactory r JOIN Tmp_Fee_LeaveMonths l ON l.Year = r.Year AND l.Month = r.Month
     WHERE r.Company = p_company AND r.PersonelCode = p_person
    ON CONFLICT (Company, PersonelCode, Year, Month, ItemName) DO UPDATE SET TextValue = EXCLUDED.TextValue;
    INSERT INTO Tbl_Fee_MonthFeeItems AS x (Company, PersonelCode, Year, Month, OrderCode, ItemName, TextValue)
    SELECT p_company, p_person, f.Year, f.Month, f.OrderCode, 'P124', dbo.Fun_Fee_DurationText(r.Remain, l.DayMinutes)
      FROM Tbl_Fee_TempVactory r
      JOIN Tmp_Fee_LeaveMonths l ON l.Year = r.Year AND l.Month = r.Month
      JOIN Tbl_Fee_MonthFee f ON f.Company = r.Company AND f.PersonelCode = r.PersonelCode AND f.Year = r.Year
                             AND f.Month = r.Month
     WHERE r.Company = p_company AND r.PersonelCode = p_person
    ON CONFLICT (Company, PersonelCode, Year, Month, OrderCode, ItemName) DO UPDATE SET TextValue = EXCLUDED.TextValue;

    SELECT r.Remain INTO v_balance FROM Tbl_Fee_TempVactory r
     WHERE r.Company = p_company AND r.PersonelCode = p_person ORDER BY r.Year DESC, r.Month DESC LIMIT 1;
    DROP TABLE Tmp_Fee_LeaveMonths;
    RETURN v_balance;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_CalculateVacationForPersonel(integer, varchar, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_CalculateVacationForPersonel(integer, varchar, integer, integer, text)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_CalculateVacationForPersonel IS
    'Rebuilds a person''s leave card and the leave balance (P124) of each work record and payslip. Called by the personnel window''s recalculation and leave card, and by the work record, payslip and leave payments.';
