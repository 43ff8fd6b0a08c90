-- Moves the person's running totals by what a bonus, years or leave row of a month changed: from p_before
-- days (the row as it was stored; 0 for a new row) to p_after days (0 when the row goes), so a recalculated
-- or removed row moves them once and puts them back exactly.
--   'Tide'      the bonus days still to be paid: TideTotal + before - after, and item P123 of the month's
--               work record takes the new total;
--   'Years'     the years-of-service days in reserve: a reserve (index 0) adds after - before to YearsTotal,
--               a buy-back takes it; after a buy-back item P122 of the month's work record is YearsTotal +
--               YearsSave;
--   'Vacation'  with W the type's working minutes of a day of the year and k = before - after: a reserve
--               moves W x k minutes from the reserved leave (VacationSave) to the leave not yet reserved
--               (VacationTotal), a buy-back adds them to the reserved leave; each kept as days, hours and
--               minutes of W (integer division, a negative balance keeps its sign in every part), and the leave balance is rebuilt (dbo.SP_Fee_CalculateVacationForPersonel).
-- Called inside dbo.SP_Fee_SaveReserves and dbo.SP_Fee_DeleteReserve, which hold the rules.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_MoveReserveTotals(p_kind varchar, p_company integer, p_person varchar,
                                                        p_year integer, p_month integer, p_employee integer,
                                                        p_index integer, p_before numeric, p_after numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_k numeric := coalesce(p_before, 0) - coalesce(p_after, 0);
    v_w integer;
    v_moved numeric;
    v_saved numeric;
    v_total numeric;
    v_person record;
    v_worked boolean := EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo i WHERE i.Company = p_company
                                   AND i.PersonelCode = p_person AND i.Year = p_year AND i.Month = p_month);
BEGIN
    IF v_k = 0 THEN
        RETURN;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', true);
    IF p_kind = 'Tide' THEN
        UPDATE Tbl_Fee_DefinePersonel SET TideTotal = coalesce(TideTotal, 0) + v_k
         WHERE Company = p_company AND PersonelCode = p_person
        RETURNING * INTO v_person;
        IF v_worked THEN
            PERFORM dbo.SP_Fee_PutMonthInfoItem(p_company, p_person, p_year, p_month, 'P123', v_person.TideTotal, NULL);
        END IF;
    ELSIF p_kind = 'Years' THEN
        UPDATE Tbl_Fee_DefinePersonel
           SET YearsTotal = coalesce(YearsTotal, 0) - CASE WHEN p_index = 0 THEN v_k ELSE -v_k END
         WHERE Company = p_company AND PersonelCode = p_person
        RETURNING * INTO v_person;
        IF v_worked AND p_index <> 0 THEN
            PERFORM dbo.SP_Fee_PutMonthInfoItem(p_company, p_person, p_year, p_month, 'P122',
                                                coalesce(v_person.YearsTotal, 0) + coalesce(v_person.YearsSave, 0),
                                                NULL);
        END IF;
    ELSE
        SELECT c.Hour * 60 + c.Minute INTO v_w FROM Tbl_Fee_DefineWorkCalendar c
         WHERE c.Company = p_company AND c.EmployeeCode = p_employee AND c.Year = p_year;
        IF coalesce(v_w, 0) <= 0 THEN
            RAISE EXCEPTION '%', 'ساعت کار روزانه در تقویم کاری سال تعریف نشده است و مانده مرخصی محاسبه نمی شود.'
                || dbo.Fun_Fee_WorkCalendarPlace()
                USING ERRCODE = 'division_by_zero';
        END IF;
        SELECT * INTO v_person FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person;
        v_saved := coalesce(v_person.DVacationSave, 0) * v_w + coalesce(v_person.HVacationSave, 0) * 60
                   + coalesce(v_person.MVacationSave, 0);
        v_total := coalesce(v_person.DVacationTotal, 0) * v_w + coalesce(v_person.HVacationTotal, 0) * 60
                   + coalesce(v_person.MVacationTotal, 0);
        -- The days moved, in minutes to the nearest one, a half to the even neighbour.
        v_moved := v_w * v_k;
        v_moved := CASE WHEN abs(v_moved - trunc(v_moved)) = 0.5 THEN 2 * round(v_moved / 2) ELSE round(v_moved) END;
        IF p_index = 0 THEN
            v_saved := v_saved - v_moved;
            v_total := v_total + v_moved;
        ELSE
            v_saved := v_saved + v_moved;
        END IF;
        UPDATE Tbl_Fee_DefinePersonel
           SET DVacationSave = trunc(v_saved / v_w), HVacationSave = trunc(mod(v_saved, v_w) / 60),
               MVacationSave = mod(mod(v_saved, v_w), 60), DVacationTotal = trunc(v_total / v_w),
               HVacationTotal = trunc(mod(v_total, v_w) / 60), MVacationTotal = mod(mod(v_total, v_w), 60)
         WHERE Company = p_company AND PersonelCode = p_person;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_definepersonel', false);
    IF p_kind = 'Vacation' THEN
        PERFORM dbo.SP_Fee_CalculateVacationForPersonel(p_company, p_person, p_year, p_month, 'VacationSave');
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_MoveReserveTotals(varchar, integer, varchar, integer, integer, integer, integer,
                                                    numeric, numeric) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Fee_MoveReserveTotals IS
    'Moves a person''s bonus, years and leave totals by a changed reserve row. Called by dbo.SP_Fee_SaveReserves and dbo.SP_Fee_DeleteReserve.';
