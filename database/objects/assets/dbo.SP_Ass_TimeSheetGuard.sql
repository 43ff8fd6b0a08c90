-- What every write of a month's time sheet asks first: the right, the company's time-sheet lock, a month
-- whose depreciation has no voucher yet and that no live voucher build holds (the build spread the month
-- over the sheet as it was and takes the same lock). The session's company.
CREATE OR REPLACE FUNCTION dbo.SP_Ass_TimeSheetGuard(p_right integer, p_year integer, p_month integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_posted text;
BEGIN
    PERFORM Clr.SP_RequireRight(p_right);
    PERFORM pg_advisory_xact_lock(v_company, hashtext('dbo.tbl_ass_timesheet'));
    v_posted := dbo.Fun_Ass_MonthPosted(v_company, p_year, p_month);
    IF v_posted IS NOT NULL THEN
        RAISE EXCEPTION '%', v_posted USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Ass_TempAdverts h
                 JOIN Tbl_Ass_CalcAsset c ON c.Company = h.Company AND c.RecNo = h.RNDocument
                WHERE h.Company = v_company AND h.Kind = 1 AND c.Year = p_year AND c.Month = p_month
                  AND Main.Fun_SessionIsLive(h.SessionKey)) THEN
        RAISE EXCEPTION '%', 'استهلاک این ماه در حال صدور سند حسابداری است.' USING ERRCODE = 'lock_not_available';
    END IF;
    RETURN v_company;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_TimeSheetGuard(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_TimeSheetGuard IS
    'The right, lock and posted-month refusal of a time-sheet write. Called by dbo.SP_Ass_SaveTimeSheet and dbo.SP_Ass_DeleteTimeSheet.';
