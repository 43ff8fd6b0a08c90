-- Writes a station shift row's reworked days (each a day of its row: the count, the time and the lost
-- hours of its basis; an empty value stays empty) and recomputes its capacity, with the caller's rights
-- (426). A lost time above the day's time (the shift's hours on the manpower basis) is refused. p_version:
-- the version of the row ('bud.stationshift') its day window read; one changed since is refused (SQLSTATE
-- TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveStationDays(integer, integer, integer[], integer[], numeric[], numeric[]);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveStationDays(p_company integer, p_id integer, p_days integer[],
                                                      p_counts integer[], p_times numeric[], p_lost numeric[],
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_basis integer;
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT s.ActivityBasisIndex INTO v_basis FROM dbo.Tbl_Bud_StationSpecifications s
     WHERE s.Company = p_company AND s.Id = p_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'ردیف % وجود ندارد', p_id USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('bud.stationshift', p_company, ARRAY[p_id::text], p_version);
    IF EXISTS (SELECT 1 FROM unnest(p_days, p_counts, p_times, p_lost) AS g(day, n, t, l)
                JOIN dbo.Tbl_Bud_StationSpecificationsDetail d ON d.Company = p_company AND d.RefId = p_id
                                                               AND d.RNCalendar = g.day
               WHERE coalesce(g.l, 0) > CASE WHEN v_basis = 0 THEN coalesce(d.ShiftTime, 0) ELSE coalesce(g.t, 0) END) THEN
        RAISE EXCEPTION 'زمان تلف شده نمی تواند از زمان شیفت بیشتر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE dbo.Tbl_Bud_StationSpecificationsDetail d
       SET PeopleNumber = CASE WHEN v_basis = 0 THEN g.n ELSE d.PeopleNumber END,
           ShiftTime = CASE WHEN v_basis = 0 THEN g.t ELSE d.ShiftTime END,
           MachineNumber = CASE WHEN v_basis = 1 THEN g.n ELSE d.MachineNumber END,
           MachineWorkTime = CASE WHEN v_basis = 1 THEN g.t ELSE d.MachineWorkTime END,
           ShiftMissedTime = g.l
      FROM unnest(p_days, p_counts, p_times, p_lost) AS g(day, n, t, l)
     WHERE d.Company = p_company AND d.RefId = p_id AND d.RNCalendar = g.day;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM dbo.SP_Bud_UpdateStationCapacity(p_company, p_id);
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveStationDays(integer, integer, integer[], integer[], numeric[], numeric[],
                                                     bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveStationDays IS
    'Writes a budget station shift row''s reworked days and its capacity. Called by TForm_Bud_DetailStation.';
