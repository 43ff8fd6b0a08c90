-- Writes a work centre's capacity row's reworked days (each a day of its row: the count, the time and the
-- lost minutes of its basis) and recomputes its capacity from the row's shift, with the caller's rights.
-- p_version: the version of the row ('main.stationshift') its day window read; one changed since is refused
-- (SQLSTATE TV001). Returns the days written.
CREATE OR REPLACE FUNCTION dbo.SP_Main_SaveStationDays(p_company integer, p_id integer, p_days integer[],
                                                       p_counts integer[], p_times numeric[], p_lost numeric[],
                                                       p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_basis integer;
    v_shift_minutes integer;
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT s.ActivityBasisIndex,
           coalesce(w.RENGSHIFT, (coalesce(w.EndTime, 0) * 60 + coalesce(w.EndTimeMin, 0))
                                 - (coalesce(w.StartTime, 0) * 60 + coalesce(w.StartTimeMin, 0)))
      INTO v_basis, v_shift_minutes
      FROM dbo.Tbl_Main_StationSpecifications s
      LEFT JOIN dbo.Tbl_Main_DefineShiftWork w ON w.Company = s.Company AND w.RecNo = s.RNShift
     WHERE s.Company = p_company AND s.Id = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف % وجود ندارد', p_id USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('main.stationshift', p_company, ARRAY[p_id::text], p_version);
    UPDATE dbo.Tbl_Main_StationSpecificationsDetail d
       SET PeopleNumber = CASE WHEN v_basis = 1 THEN d.PeopleNumber ELSE g.n END,
           ShiftTime = CASE WHEN v_basis = 1 THEN d.ShiftTime ELSE g.t END,
           MachineNumber = CASE WHEN v_basis = 1 THEN g.n ELSE d.MachineNumber END,
           MachineWorkTime = CASE WHEN v_basis = 1 THEN g.t ELSE d.MachineWorkTime END,
           ShiftMissedTime = g.l
      FROM unnest(p_days, p_counts, p_times, p_lost) AS g(day, n, t, l)
     WHERE d.Company = p_company AND d.RefId = p_id AND d.RNCalendar = g.day;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM dbo.SP_Main_UpdateStationCapacity(p_company, p_id, v_shift_minutes);
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Main_SaveStationDays(integer, integer, integer[], integer[], numeric[], numeric[],
                                                      bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Main_SaveStationDays IS
    'Writes a work-centre capacity row''s reworked days and its capacity. Called by TForm_Main_DetailStation.';
