-- The work period of an insurance-form record just written (p_new: a new record), in the save's own
-- transaction, so a refusal here takes the record back with it. The period starts at the form's first date
-- item that leads to a decree and ends at its last date item that does not (neither the base date); only
-- the person's latest period may change. Writes the period (numbered from 1) and the person's WorkStart,
-- WorkEnd and ActivePersonel (0 while the period runs, 1 once it has an end); an end becomes the validity
-- date (EXPDate) of the person's latest decree. A new period only after the last has ended, and after its
-- end; an end not before the start nor before a payslip's month; a period a decree stands on
-- (dbo.Fun_Fee_PeriodHasFiat) keeps its start and ends not before the latest decree's execution. The
-- save's lock of the person's row is a decree save's, so a decree saved meanwhile is seen.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_KeepWorkPeriod(p_company integer, p_form integer, p_person varchar,
                                                     p_recgroup integer, p_new boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_empty_date constant text := '    /  /  ';
    v_old_start text;
    v_last_execute text;
    v_start_item integer;
    v_end_item integer;
    v_s text;
    v_e text;
    v_order integer;
    v_latest integer;
    v_first text;
    v_prior_end text;
    v_overlap text;
BEGIN
    -- The person's row, as a decree's save locks it: a decree saved meanwhile is seen by the checks below.
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    SELECT w.StartItem, w.EndItem INTO v_start_item, v_end_item FROM dbo.Fun_Fee_WorkPeriodItems(p_company, p_form) w;
    IF v_start_item IS NULL THEN
        RETURN; -- a form without a start of work keeps no periods
    END IF;
    SELECT btrim(Data) INTO v_s FROM Main.Tbl_FormsObjectData
     WHERE Company = p_company AND RecGroup = p_recgroup AND RefBehoof = v_start_item;
    SELECT Data INTO v_e FROM Main.Tbl_FormsObjectData
     WHERE Company = p_company AND RecGroup = p_recgroup AND RefBehoof = v_end_item;
    v_s := coalesce(v_s, '');
    IF btrim(coalesce(v_e, '')) IN ('', '/  /') THEN
        v_e := c_empty_date;
    END IF;

    SELECT max(CodeOrder) INTO v_latest FROM Tbl_Fee_EffectiveDate
     WHERE Company = p_company AND PersonelCode = p_person;
    IF p_new THEN
        v_order := coalesce(v_latest, 0) + 1;
    ELSE
        SELECT CodeOrder, SDate INTO v_order, v_old_start FROM Tbl_Fee_EffectiveDate
         WHERE Company = p_company AND PersonelCode = p_person AND RecGroup = p_recgroup;
        IF v_order IS NULL OR v_order <> v_latest THEN
            RAISE EXCEPTION 'رکورد انتخابی در سیستم استفاده شده است ' USING ERRCODE = 'restrict_violation';
        END IF;
    END IF;
    SELECT SDate INTO v_first FROM Tbl_Fee_EffectiveDate
     WHERE Company = p_company AND PersonelCode = p_person ORDER BY CodeOrder LIMIT 1;
    SELECT EDate INTO v_prior_end FROM Tbl_Fee_EffectiveDate
     WHERE Company = p_company AND PersonelCode = p_person AND CodeOrder < v_order
     ORDER BY CodeOrder DESC LIMIT 1;
    SELECT max(EDate) INTO v_overlap FROM Tbl_Fee_EffectiveDate
     WHERE Company = p_company AND PersonelCode = p_person AND CodeOrder < v_order AND EDate <> c_empty_date;

    IF p_new AND v_latest IS NOT NULL AND coalesce(v_prior_end, c_empty_date) = c_empty_date THEN
        RAISE EXCEPTION 'آخرین تاریخ پایان کار خالی می باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_s), false) THEN
        RAISE EXCEPTION 'تاریخ شروع فعالیت نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_s < v_overlap THEN
        RAISE EXCEPTION 'تاریخ شروع با تاریخ ترک کارهای قبلی هم پوشانی دارد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_order > 1 AND v_s < v_first THEN
        RAISE EXCEPTION 'تاریخ شروع مجدد کار باید بزرگتر از تاریخ شروع اولیه فعالیت باشد'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A decree standing on the period (executed from its start on) holds its start; no end comes before
    -- the latest decree's execution.
    IF NOT p_new AND v_s IS DISTINCT FROM v_old_start AND dbo.Fun_Fee_PeriodHasFiat(p_company, p_person, v_old_start) THEN
        RAISE EXCEPTION 'بدلیل وجود حکم تاریخ شروع قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    SELECT max(ExecuteDate) INTO v_last_execute FROM Tbl_Fee_FiatMaster
     WHERE Company = p_company AND PersonelCode = p_person;
    IF v_e <> c_empty_date AND v_last_execute > v_e THEN
        RAISE EXCEPTION 'تاریخ پایان کار باید از تاریخ اجرای آخرین حکم زده شده  بزرگتر باشد'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_prior_end IS NOT NULL AND v_prior_end <> c_empty_date AND v_s <= v_prior_end THEN
        RAISE EXCEPTION 'تاریخ شروع فعالیت باید بزرگتر از آخرین تاریخ پایان فعالیت باشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_e <> c_empty_date AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_e), false) THEN
        RAISE EXCEPTION 'تاریخ پایان فعالیت نامعتبر می باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF v_e <> c_empty_date AND v_e < v_s THEN
        RAISE EXCEPTION 'تاریخ پایان فعالیت باید بزرگتر از تاریخ شروع فعالیت باشد .' USING ERRCODE = 'check_violation';
    END IF;
    -- Work already paid after the end: a payslip of the person dated after it.
    IF v_e <> c_empty_date AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                                        WHERE Company = p_company AND PersonelCode = p_person AND PayDate > v_e) THEN
        RAISE EXCEPTION 'بدلیل وجود کارکرد پس از تاریخ پایان کار وارد شده، امکان ثبت وجود ندارد'
            USING ERRCODE = 'check_violation';
    END IF;

    INSERT INTO Tbl_Fee_EffectiveDate (Company, PersonelCode, CodeOrder, SDate, EDate, ActionType, RecGroup)
    VALUES (p_company, p_person, v_order, v_s, v_e, 0, p_recgroup)
    ON CONFLICT (Company, PersonelCode, CodeOrder) DO UPDATE SET SDate = EXCLUDED.SDate, EDate = EXCLUDED.EDate;
    PERFORM dbo.SP_Fee_SetWorkDates(p_company, p_person);
    -- The end of work ends the person's latest decree.
    IF v_e <> c_empty_date THEN
        UPDATE Tbl_Fee_FiatMaster f SET EXPDate = v_e
         WHERE (f.Company, f.PersonelCode, f.FiatCode) = (
               SELECT l.Company, l.PersonelCode, l.FiatCode FROM Tbl_Fee_FiatMaster l
                WHERE l.Company = p_company AND l.PersonelCode = p_person
                ORDER BY l.ExecuteDate DESC, l.FiatCode DESC LIMIT 1);
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_KeepWorkPeriod(integer, integer, varchar, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_KeepWorkPeriod IS
    'Checks and writes the work period of an insurance-form record and the person''s work dates. Called by dbo.SP_Fee_SaveFormRecord.';
