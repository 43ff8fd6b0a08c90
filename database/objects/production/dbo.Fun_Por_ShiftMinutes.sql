-- A shift's length in minutes, counted round the clock: a shift from 22:00 to 06:00 lasts 480.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ShiftMinutes(p_company integer, p_shift integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT ((EndTime * 60 + EndTimeMin) - (StartTime * 60 + StartTimeMin) + 1440) % 1440
      FROM Tbl_Main_DefineShiftWork WHERE Company = p_company AND RecNo = p_shift
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ShiftMinutes(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ShiftMinutes IS
    'Length of a work shift in minutes, past midnight included. Called by the daily report window and its confirmation.';
