-- Saves a standard period of the session's company (a new one when p_recno is 0, right 1316; else right
-- 1317) and returns its key. The title is required, the dates lie inside the fiscal year and share no day with
-- another period of the company in any year (checked under the company's period lock), a period in use keeps
-- what it is, and an active period makes every other one inactive. The period's calendar is built again.
-- p_version: the version of the period ('clr.standardperiod') its window read; a stored period changed
-- since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Clr.SP_SaveStandardPeriod(integer, text, text, text, text, boolean, integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveStandardPeriod(integer, text, text, text, text, boolean, integer, bigint);
CREATE FUNCTION Clr.SP_SaveStandardPeriod(p_recno integer, p_fiscal_year text, p_name text, p_start text,
                                          p_end text, p_active boolean, p_company integer DEFAULT NULL,
                                          p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_key integer := coalesce(p_recno, 0);
    v_day date;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN v_key = 0 THEN 1316 ELSE 1317 END);
    IF coalesce(btrim(p_name), '') = '' THEN
        RAISE EXCEPTION 'لطفا عنوان دوره را وارد نمایید' USING ERRCODE = 'check_violation';
    END IF;
    IF length(btrim(p_name)) > 50 THEN
        RAISE EXCEPTION 'عنوان دوره حداکثر ۵۰ حرف است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_start), false) OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_end), false) THEN
        RAISE EXCEPTION 'تاریخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND y.StartFiscalYear = p_fiscal_year;
    IF v_year.StartFiscalYear IS NULL THEN
        RAISE EXCEPTION 'سال مالی نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_start > p_end THEN
        RAISE EXCEPTION 'تاریخ شروع نمی تواند بزرگتر از تاریخ پایان باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_start < v_year.StartFiscalYear THEN
        RAISE EXCEPTION 'تاریخ شروع نمی تواند کوچکتر از سال مالی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_end > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ پایان نمی تواند بزرگتر از سال مالی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    -- Two savers of one company take turns, so that neither misses the other's period.
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_standardperiod'));
    IF v_key <> 0 THEN
        PERFORM 1 FROM Tbl_Clr_StandardPeriod p WHERE p.Company = v_actor.Company AND p.RecNo = v_key FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'دوره پیدا نشد.' USING ERRCODE = 'no_data_found';
        END IF;
        IF Clr.Fun_StandardPeriodInUse(v_actor.Company, v_key) THEN
            RAISE EXCEPTION 'از دوره انتخابی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('clr.standardperiod', v_actor.Company, ARRAY[v_key::text], p_version);
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p
                WHERE p.Company = v_actor.Company AND p.RecNo IS DISTINCT FROM v_key
                  AND p.StartDate <= p_end AND p.EndDate >= p_start) THEN
        RAISE EXCEPTION 'تاریخ دوره ها با هم تداخل دارند.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_key = 0 THEN
        v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_StandardPeriod', 1);
        INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, IsActive, Parent)
        VALUES (v_key, v_actor.Company, p_fiscal_year, btrim(p_name), p_start, p_end,
                CASE WHEN p_active THEN 1 ELSE 0 END, 0);
    ELSE
        UPDATE Tbl_Clr_StandardPeriod p
           SET Name = btrim(p_name), StartDate = p_start, EndDate = p_end, FiscalYear = p_fiscal_year,
               IsActive = CASE WHEN p_active THEN 1 ELSE 0 END, Parent = 0
         WHERE p.Company = v_actor.Company AND p.RecNo = v_key;
    END IF;
    IF p_active THEN
        UPDATE Tbl_Clr_StandardPeriod p SET IsActive = 0
         WHERE p.Company = v_actor.Company AND p.RecNo <> v_key AND p.IsActive <> 0;
    END IF;
    -- The calendar: one row per day, Fridays holidays.
    DELETE FROM Tbl_Cos_Calendar c WHERE c.Company = v_actor.Company AND c.RNPeriod = v_key;
    INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, DayNameFA, PersianDate)
    SELECT v_actor.Company, v_key, CASE WHEN extract(isodow FROM g) = 5 THEN 1 ELSE 0 END,
           substr(s, 6, 2)::integer,
           (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی', 'بهمن',
                  'اسفند'])[substr(s, 6, 2)::integer],
           substr(s, 9, 2)::integer,
           (ARRAY['دوشنبه', 'سه شنبه', 'چهارشنبه', 'پنج شنبه', 'جمعه', 'شنبه', 'یکشنبه'])[extract(isodow FROM g)::integer],
           s
      FROM generate_series(dbo.Fun_Main_ShamsiToMiladi(p_start), dbo.Fun_Main_ShamsiToMiladi(p_end), interval '1 day') AS t(g)
     CROSS JOIN LATERAL (SELECT dbo.Fun_Main_MiladiToShamsi(t.g::date) AS s) d;
    RETURN v_key;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveStandardPeriod(integer, text, text, text, text, boolean, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveStandardPeriod(integer, text, text, text, text, boolean, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveStandardPeriod IS
    'Saves a standard period with its checks and calendar. Called by TForm_Clr_StandardPeriod.';
