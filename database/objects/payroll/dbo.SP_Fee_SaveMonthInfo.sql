-- Saves a person's work record of a month in the caller's one transaction, every rule of the work record
-- window holding for every writer: a new record needs right 13931, a rewrite 13932; the person must have a
-- decree of the employment type and insurance in force in the month (dbo.SP_Fee_MonthInfo); a payslip of
-- the month or a record of a later month refuses it (dbo.Fun_Fee_MonthInfoGuard).
--   p_items  {itemname: value} of the panel: P<code> numbers (rial items whole and not negative, percents
--            below 1000, counts and hours 0-99), HP/SP<code> hours 0-999 and minutes 0-59, a
--            days-hours-minutes item as "d:h:m" (minutes 0-59), a leave kind V<code> as "dd : hh : mm"
--            (hours 0-23, minutes 0-59). Only the type's items in force (dbo.Fun_Fee_ActiveMonthItems)
--            and leave kinds switched on; items of kind 6 need right 13934, of kinds 1-5 and 7-12 right
--            13935; P107, P130, P134 and the derived P122-P124 are not taken. An item not sent keeps its
--            stored value.
--   p_dates  {itemcode: ["yyyy/mm/dd", ...]} the dates of the month of items counted by dates (ListType > 0):
--            they replace the stored ones (adding needs 13937, removing 13939, replacing as many as are
--            removed 13938) and the item takes their number (dbo.SP_Fee_CalculatePostForm).
-- The worked days P100 + P104 must lie in 1 .. the month's working days of the calendar, less the days
-- before the employment start and from its end in the month. Loans (L<code>) and insurance premiums
-- (C<code>) come from the month's instalments, which are marked settled through the record (status 1).
-- The running totals (bonus days P123, service years P122, leave P124) are set where the type has those
-- items in force, from the totals as they stood before the record (kept on it, so a rewrite or delete puts
-- them back exactly); then the person's leave balance is rebuilt.
-- p_version: the version of the record ('fee.monthinfo') its window read, null when it read none; a record
-- changed, made or deleted since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveMonthInfo(integer, varchar, integer, integer, integer, integer, jsonb, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveMonthInfo(p_company integer, p_person varchar, p_year integer,
                                                   p_month integer, p_employee integer, p_insurance integer,
                                                   p_items jsonb, p_dates jsonb DEFAULT '{}'::jsonb,
                                                   p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ym varchar := p_year || '/' || lpad(p_month::text, 2, '0');
    v_from varchar := v_ym || '/01';
    v_to varchar := CASE WHEN p_month = 12 THEN (p_year + 1) || '/01/01'
                         ELSE p_year || '/' || lpad((p_month + 1)::text, 2, '0') || '/01' END;
    v_exists boolean;
    v_name text;
    v_list record;
    v_cal jsonb;
    v_days integer;
    v_w integer;
    v_key text;
    v_value jsonb;
    v_item record;
    v_text text;
    v_num numeric;
    v_min integer := 1;
    v_max integer;
    v_worked numeric;
    v_code integer;
    v_added integer;
    v_removed integer;
    v_person record;
    v_prior numeric;
    v_bought numeric;
    v_total numeric;
    v_balance numeric;
    v_used numeric;
    v_earned numeric;
    v_entitled numeric;
BEGIN
    v_exists := EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo WHERE Company = p_company AND PersonelCode = p_person
                           AND Year = p_year AND Month = p_month);
    v_name := dbo.Fun_Fee_MonthInfoGuard(p_company, p_person, p_year, p_month, 'save',
                                         CASE WHEN v_exists THEN 13932 ELSE 13931 END);
    -- Another session may have stored or deleted the record while this one waited for the person.
    IF v_exists <> EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo WHERE Company = p_company AND PersonelCode = p_person
                              AND Year = p_year AND Month = p_month) THEN
        v_exists := NOT v_exists;
        PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_exists THEN 13932 ELSE 13931 END);
    END IF;
    IF v_exists OR p_version IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('fee.monthinfo', p_company,
                                           ARRAY[p_person::text, p_year::text, p_month::text], p_version);
    END IF;
    SELECT * INTO v_list FROM dbo.SP_Fee_MonthInfo(p_company, p_year, p_month, NULL, 1, p_insurance, p_employee,
                                                  v_ym, NULL) l
     WHERE l.PersonelCode = p_person;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'برای پرسنل ' || v_name || ' در این ماه حکم معتبری با این نوع استخدامی و بیمه وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT to_jsonb(c) INTO v_cal FROM Tbl_Fee_DefineWorkCalendar c
     WHERE c.Company = p_company AND c.EmployeeCode = p_employee AND c.Year = p_year;
    IF v_cal IS NULL THEN
        RAISE EXCEPTION '%', 'برای استخدامی نوع ' || coalesce((SELECT EmployeeName FROM Tbl_Fee_DefineEmployeeType
                                                             WHERE Company = p_company AND EmployeeCode = p_employee), '')
                             || ' در سال جاری جدول تقویم کاری تعریف نشده است !' || dbo.Fun_Fee_WorkCalendarPlace()
            USING ERRCODE = 'check_violation';
    END IF;
    v_days := coalesce((v_cal ->> ('day' || p_month))::integer, 0);
    v_w := coalesce((v_cal ->> 'hour')::integer, 0) * 60 + coalesce((v_cal ->> 'minute')::integer, 0);

    PERFORM dbo.SP_Fee_SwitchMonthInfoRules(true);
    CREATE TEMP TABLE Tmp_Fee_MonthItems ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Fee_ActiveMonthItems(p_company, p_employee, p_insurance, v_ym || '/31');
    CREATE TEMP TABLE Tmp_Fee_MonthValues (ItemName varchar PRIMARY KEY, Amount numeric, TextValue varchar)
        ON COMMIT DROP;

    -- The panel's values, each checked against its item's kind.
    FOR v_key, v_value IN SELECT * FROM jsonb_each(coalesce(p_items, '{}'::jsonb)) LOOP
        v_text := btrim(CASE WHEN jsonb_typeof(v_value) = 'string' THEN v_value #>> '{}'
                             WHEN jsonb_typeof(v_value) = 'number' THEN v_value::text ELSE '' END);
        IF v_key ~ '^V[0-9]+$' THEN
            IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineVacation v WHERE v.Company = p_company
                              AND v.EmployeeCode = p_employee AND v.LatinVacation = v_key AND v.ON_OFF = 1) THEN
                RAISE EXCEPTION '%', 'عامل ' || v_key || ' در اطلاعات ماهانه این نوع استخدامی نیست.'
                    USING ERRCODE = 'check_violation';
            END IF;
            IF v_text !~ '^[0-9]{2} : [0-9]{2} : [0-9]{2}$' OR substr(v_text, 6, 2)::integer > 23
               OR substr(v_text, 11, 2)::integer > 59 THEN
                RAISE EXCEPTION '%', (SELECT FarsiVacation FROM Tbl_Fee_DefineVacation WHERE Company = p_company
                                         AND EmployeeCode = p_employee AND LatinVacation = v_key)
                                     || ' نامعتبر مي باشد.'
                    USING ERRCODE = 'check_violation';
            END IF;
            INSERT INTO Tmp_Fee_MonthValues VALUES (v_key, NULL, v_text);
            CONTINUE;
        END IF;
        SELECT * INTO v_item FROM Tmp_Fee_MonthItems i
         WHERE i.BehoofCode::text = substring(v_key FROM '^(?:P|HP|SP)([0-9]+)$')
           AND i.BehoofCode NOT IN (107, 122, 123, 124, 130, 134)
           AND CASE WHEN i.INTypeIndex = 4 THEN v_key ~ '^[HS]P' ELSE v_key ~ '^P' END
           AND i.INTypeIndex NOT IN (8, 9, 10, 12);
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'عامل ' || v_key || ' در اطلاعات ماهانه این نوع استخدامی نیست.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF NOT Main.Fun_IsInstallationRole()
           AND ((v_item.INTypeIndex = 6 AND NOT Main.Fun_HasRight(13934))
                OR (v_item.INTypeIndex NOT IN (0, 6) AND NOT Main.Fun_HasRight(13935))) THEN
            RAISE EXCEPTION 'permission denied: the item % is not open to the user', v_key
                USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_item.INTypeIndex = 5 THEN
            IF v_text !~ '^[0-9]{0,3}:[0-9]{0,3}:[0-9]{0,2}$'
               OR coalesce(nullif(split_part(v_text, ':', 3), ''), '0')::integer > 59 THEN
                RAISE EXCEPTION '%', v_item.FarsiBehoof || ' نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
            END IF;
            INSERT INTO Tmp_Fee_MonthValues VALUES (v_key, NULL, v_text);
            CONTINUE;
        END IF;
        IF v_text = '' THEN
            v_text := '0';
        END IF;
        IF v_text !~ '^[0-9]+(\.[0-9]+)?$' THEN
            RAISE EXCEPTION '%', v_item.FarsiBehoof || ' نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        v_num := v_text::numeric;
        IF (CASE WHEN v_key ~ '^SP' THEN v_num <> trunc(v_num) OR v_num > 59
                 WHEN v_key ~ '^HP' THEN v_num <> trunc(v_num) OR v_num > 999
                 WHEN v_item.INTypeIndex = 1 THEN v_num >= 1000
                 WHEN v_item.INTypeIndex IN (2, 3) THEN v_num <> trunc(v_num) OR v_num > 99
                 ELSE v_num <> trunc(v_num) OR v_num >= 1e15 END) THEN
            RAISE EXCEPTION '%', v_item.FarsiBehoof || ' نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        INSERT INTO Tmp_Fee_MonthValues VALUES (v_key, v_num, NULL);
    END LOOP;

    -- The dates of items counted by them: checked, the rights of what changes, and stored.
    FOR v_key, v_value IN SELECT * FROM jsonb_each(coalesce(p_dates, '{}'::jsonb)) LOOP
        v_code := CASE WHEN v_key ~ '^[0-9]{1,3}$' THEN v_key::integer END;
        IF NOT EXISTS (SELECT 1 FROM Tmp_Fee_MonthItems i WHERE i.BehoofCode = v_code AND i.ListType > 0) THEN
            RAISE EXCEPTION '%', 'عامل ' || v_key || ' با ریز تاریخ در اطلاعات ماهانه این نوع استخدامی نیست.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF jsonb_typeof(v_value) <> 'array' OR EXISTS (
               SELECT 1 FROM jsonb_array_elements(v_value) d
                WHERE jsonb_typeof(d) <> 'string' OR left(d #>> '{}', 8) <> v_ym || '/'
                   OR NOT dbo.Fun_Main_ValidSolarDate(d #>> '{}')) THEN
            RAISE EXCEPTION 'تاریخ نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        SELECT count(*) FILTER (WHERE s.aData IS NULL), count(*) FILTER (WHERE n.d IS NULL)
          INTO v_added, v_removed
          FROM (SELECT DISTINCT d #>> '{}' AS d FROM jsonb_array_elements(v_value) d) n
          FULL JOIN (SELECT a.aData FROM Tbl_Fee_PersonelActList a
                      WHERE a.Company = p_company AND a.PersonelCode = p_person AND a.RefBehoof = v_code
                        AND a.aData >= v_from AND a.aData < v_to) s ON s.aData = n.d;
        IF NOT Main.Fun_IsInstallationRole() THEN
            IF v_added > 0 AND v_added = v_removed AND Main.Fun_HasRight(13938) THEN
                NULL;
            ELSIF (v_added > 0 AND NOT Main.Fun_HasRight(13937)) OR (v_removed > 0 AND NOT Main.Fun_HasRight(13939)) THEN
                RAISE EXCEPTION 'permission denied: the dates of item % may not change so', v_key
                    USING ERRCODE = 'insufficient_privilege';
            END IF;
        END IF;
        DELETE FROM Tbl_Fee_PersonelActList a
         WHERE a.Company = p_company AND a.PersonelCode = p_person AND a.RefBehoof = v_code
           AND a.aData >= v_from AND a.aData < v_to
           AND NOT EXISTS (SELECT 1 FROM jsonb_array_elements(v_value) d WHERE d #>> '{}' = a.aData);
        INSERT INTO Tbl_Fee_PersonelActList (Company, PersonelCode, RefBehoof, aData)
        SELECT DISTINCT p_company, p_person, v_code, d #>> '{}' FROM jsonb_array_elements(v_value) d
        ON CONFLICT DO NOTHING;
    END LOOP;

    -- The worked days' range.
    IF EXISTS (SELECT 1 FROM Tmp_Fee_MonthItems WHERE BehoofCode = 100) THEN
        v_max := v_days;
        IF left(v_list.WorkEnd, 7) = v_ym THEN
            v_max := coalesce(nullif(substring(v_list.WorkEnd FROM 9 FOR 2), '')::integer, 1) - 1;
        END IF;
        IF left(v_list.ExecuteDate, 7) = v_ym THEN
            v_max := v_max - coalesce(nullif(substring(v_list.ExecuteDate FROM 9 FOR 2), '')::integer, 1) + 1;
        END IF;
        v_worked := coalesce((SELECT Amount FROM Tmp_Fee_MonthValues WHERE ItemName = 'P100'),
                             (SELECT Amount FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company
                                 AND PersonelCode = p_person AND Year = p_year AND Month = p_month
                                 AND ItemName = 'P100'), 0)
                    + coalesce((SELECT Amount FROM Tmp_Fee_MonthValues WHERE ItemName = 'P104'),
                               (SELECT Amount FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company
                                   AND PersonelCode = p_person AND Year = p_year AND Month = p_month
                                   AND ItemName = 'P104'), 0);
        IF v_worked < v_min OR v_worked > v_max THEN
            RAISE EXCEPTION '%', ' برای ' || coalesce(v_list.FirstName, '') || ' ' || coalesce(v_list.LastName, '')
                                 || '(' || p_person || ')' || 'بازه روزهای کارکرد ' || v_min || ' تا ' || v_max
                                 || ' روز می باشد.'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- The record, from the totals as they stood before it.
    IF v_exists THEN
        PERFORM dbo.SP_Fee_RestoreMonthInfoTotals(p_company, p_person, p_year, p_month);
        UPDATE Tbl_Fee_MonthInfo SET EmployeeCode = p_employee, FiatCode = v_list.FiatCode,
                                     CodeInsurance = p_insurance
         WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year AND Month = p_month;
    ELSE
        INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode, CodeInsurance,
                                       PriorTideTotal, PriorYearsTotal, PriorDVacationTotal, PriorHVacationTotal,
                                       PriorMVacationTotal)
        SELECT p_company, p_person, p_year, p_month, p_employee, v_list.FiatCode, p_insurance, p.TideTotal,
               p.YearsTotal, p.DVacationTotal, p.HVacationTotal, p.MVacationTotal
          FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company AND p.PersonelCode = p_person;
    END IF;
    INSERT INTO Tbl_Fee_MonthInfoItems AS x (Company, PersonelCode, Year, Month, ItemName, Amount, TextValue)
    SELECT p_company, p_person, p_year, p_month, v.ItemName, v.Amount, v.TextValue FROM Tmp_Fee_MonthValues v
    ON CONFLICT (Company, PersonelCode, Year, Month, ItemName)
        DO UPDATE SET Amount = EXCLUDED.Amount, TextValue = EXCLUDED.TextValue;

    -- Loans and premiums of the month, settled through the record.
    DELETE FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year
                                         AND Month = p_month AND ItemName ~ '^[LC][0-9]+$';
    INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)
    SELECT p_company, p_person, p_year, p_month, d.key, (d.value #>> '{}')::numeric
      FROM jsonb_each(dbo.Fun_Fee_MonthInfoDue(p_company, p_person, p_year, p_month)) d;
    PERFORM dbo.SP_Fee_MarkMonthInstalments(p_company, p_person, p_year, p_month, 1);

    -- Items counted by their dates take their number before the totals read the days.
    PERFORM dbo.SP_Fee_CalculatePostForm(1, p_company, p_person, v_from, v_to);

    SELECT * INTO v_person FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person;
    v_worked := coalesce((SELECT sum(Amount) FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company
                             AND PersonelCode = p_person AND Year = p_year AND Month = p_month
                             AND ItemName IN ('P100', 'P104')), 0);
    IF EXISTS (SELECT 1 FROM Tmp_Fee_MonthItems WHERE BehoofCode = 123) THEN
        SELECT coalesce(max(x.Amount), 0) INTO v_prior FROM Tbl_Fee_MonthInfoItems x
         WHERE x.Company = p_company AND x.PersonelCode = p_person AND x.Year = p_year AND x.Month < p_month
           AND x.ItemName = 'P123';
        UPDATE Tbl_Fee_DefinePersonel SET TideTotal = trunc(v_prior + v_worked)
         WHERE Company = p_company AND PersonelCode = p_person;
        PERFORM dbo.SP_Fee_PutMonthInfoItem(p_company, p_person, p_year, p_month, 'P123', v_prior + v_worked, NULL);
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Fee_MonthItems WHERE BehoofCode = 122) THEN
        v_bought := coalesce((SELECT sum(CASE WHEN b.IndexKind = 0 THEN b.BuyYears ELSE -b.BuyYears END)
                                FROM Tbl_Fee_BuyYears b WHERE b.Company = p_company AND b.PersonelCode = p_person
                                 AND b.IndexKind IN (0, 2)), 0) + coalesce(v_person.Years, 0);
        IF v_bought > 0 THEN
            UPDATE Tbl_Fee_DefinePersonel SET YearsTotal = trunc(v_bought)
             WHERE Company = p_company AND PersonelCode = p_person;
            v_person.YearsTotal := trunc(v_bought);
        END IF;
        PERFORM dbo.SP_Fee_PutMonthInfoItem(p_company, p_person, p_year, p_month, 'P122',
                                            coalesce(v_person.YearsTotal, 0) + coalesce(v_person.YearsSave, 0), NULL);
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Fee_MonthItems WHERE BehoofCode = 124) THEN
        IF v_days = 0 OR v_w = 0 THEN
            RAISE EXCEPTION 'روزهای کاری ماه یا ساعت کار روزانه در تقویم کاری صفر است و مانده مرخصی محاسبه نمی شود.'
                USING ERRCODE = 'division_by_zero';
        END IF;
        SELECT coalesce(v.DayMonth * v_w + v.HourMonth * 60 + v.MinuteMonth, 0) INTO v_entitled
          FROM Tbl_Fee_DefineVacation v WHERE v.Company = p_company AND v.EmployeeCode = p_employee
                                          AND v.CodeVacation = 1;
        v_text := coalesce((SELECT TextValue FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company
                               AND PersonelCode = p_person AND Year = p_year AND Month = p_month
                               AND ItemName = 'V1'), '');
        v_used := coalesce(CASE WHEN substr(v_text, 1, 2) ~ '^[0-9]+$' THEN substr(v_text, 1, 2)::integer END, 0) * v_w
                  + coalesce(CASE WHEN substr(v_text, 6, 2) ~ '^[0-9]+$' THEN substr(v_text, 6, 2)::integer END, 0) * 60
                  + coalesce(CASE WHEN substr(v_text, 11, 2) ~ '^[0-9]+$' THEN substr(v_text, 11, 2)::integer END, 0);
        v_earned := trunc(coalesce((SELECT Amount FROM Tbl_Fee_MonthInfoItems WHERE Company = p_company
                                       AND PersonelCode = p_person AND Year = p_year AND Month = p_month
                                       AND ItemName = 'P100'), 0) * coalesce(v_entitled, 0) / v_days);
        v_total := coalesce(v_person.DVacationTotal, 0) * v_w + coalesce(v_person.HVacationTotal, 0) * 60
                   + coalesce(v_person.MVacationTotal, 0) + v_earned - v_used;
        UPDATE Tbl_Fee_DefinePersonel
           SET DVacationTotal = trunc(v_total / v_w), HVacationTotal = trunc((v_total - trunc(v_total / v_w) * v_w) / 60),
               MVacationTotal = mod(v_total - trunc(v_total / v_w) * v_w, 60)
         WHERE Company = p_company AND PersonelCode = p_person;
        v_balance := v_total + coalesce(v_person.DVacationSave, 0) * v_w + coalesce(v_person.HVacationSave, 0) * 60
                     + coalesce(v_person.MVacationSave, 0);
        PERFORM dbo.SP_Fee_PutMonthInfoItem(p_company, p_person, p_year, p_month, 'P124', NULL,
                                            dbo.Fun_Fee_LeaveBalanceText(v_balance, v_w));
    END IF;
    DROP TABLE Tmp_Fee_MonthItems;
    DROP TABLE Tmp_Fee_MonthValues;
    PERFORM dbo.SP_Fee_SwitchMonthInfoRules(false);

    PERFORM dbo.SP_Fee_CalculateVacationForPersonel(p_company, p_person, p_year, p_month, 'MonthInfo');
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveMonthInfo(integer, varchar, integer, integer, integer, integer, jsonb, jsonb,
                                                bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveMonthInfo(integer, varchar, integer, integer, integer, integer, jsonb, jsonb,
                                                   bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveMonthInfo IS
    'Saves a person''s work record of a month with its dates, loan and premium marks and running totals. Called by the work record window.';
