-- Saves one capacity row of a work centre with its day rows and its capacity, as one unit inside the
-- caller's transaction: p_id 0 inserts (the new Id is returned), otherwise the row p_id is changed. A row
-- that already has day rows keeps their lost times; a new one gets a day row for each working day of the
-- period. The capacity (minutes of the period) is computed from the day rows; without day rows it stays
-- empty. Any failure raises, so nothing of the save stays. p_version: the version of the stored row
-- ('main.stationshift', its days included) its window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Main_SaveStationSpecification(integer, integer, text, integer, integer, integer,
                                                             integer, integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Main_SaveStationSpecification(
    p_id integer, p_company integer, p_fiscal_year text, p_period integer, p_station integer, p_group integer,
    p_shift integer, p_basis integer, p_people integer, p_machines integer, p_machine_hours integer,
    p_machine_minutes integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_id integer := p_id;
    v_shift_minutes integer;
    v_machine_minutes integer := coalesce(p_machine_hours, 0) * 60 + coalesce(p_machine_minutes, 0);
BEGIN
    SELECT coalesce(RENGSHIFT, (coalesce(EndTime, 0) * 60 + coalesce(EndTimeMin, 0))
                               - (coalesce(StartTime, 0) * 60 + coalesce(StartTimeMin, 0)))
      INTO v_shift_minutes
      FROM dbo.Tbl_Main_DefineShiftWork WHERE Company = p_company AND RecNo = p_shift;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شیفت % تعریف نشده است', p_shift USING ERRCODE = 'foreign_key_violation';
    END IF;

    IF coalesce(v_id, 0) = 0 THEN
        INSERT INTO dbo.Tbl_Main_StationSpecifications (Company, FiscalYear, RNPeriod, RNStation, RNGroupFormal,
                                                        RNShift, ActivityBasisIndex, PeopleNumber, MachineNumber,
                                                        MachineWorkTime, MachineWorkTimeMin)
        VALUES (p_company, p_fiscal_year, p_period, p_station, p_group, p_shift, p_basis, p_people, p_machines,
                p_machine_hours, p_machine_minutes)
        RETURNING Id INTO v_id;
    ELSE
        PERFORM Main.SP_CheckRecordVersion('main.stationshift', p_company, ARRAY[v_id::text], p_version);
        UPDATE dbo.Tbl_Main_StationSpecifications
           SET FiscalYear = p_fiscal_year, RNPeriod = p_period, RNStation = p_station, RNGroupFormal = p_group,
               RNShift = p_shift, ActivityBasisIndex = p_basis, PeopleNumber = p_people,
               MachineNumber = p_machines, MachineWorkTime = p_machine_hours, MachineWorkTimeMin = p_machine_minutes
         WHERE Company = p_company AND Id = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ردیف % وجود ندارد', v_id USING ERRCODE = 'no_data_found';
        END IF;
    END IF;

    UPDATE dbo.Tbl_Main_StationSpecificationsDetail
       SET ShiftTime = v_shift_minutes, PeopleNumber = coalesce(p_people, 0), MachineNumber = p_machines,
           MachineWorkTime = v_machine_minutes
     WHERE Company = p_company AND RefId = v_id;
    IF NOT FOUND THEN
        INSERT INTO dbo.Tbl_Main_StationSpecificationsDetail (Company, RefId, RNCalendar, ShiftTime, PeopleNumber,
                                                              MachineNumber, MachineWorkTime, ShiftMissedTime)
        SELECT p_company, v_id, c.Id, v_shift_minutes, coalesce(p_people, 0), p_machines, v_machine_minutes, 0
          FROM dbo.Tbl_Cos_Calendar c
         WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0
         ORDER BY c.Id;
    END IF;

    PERFORM dbo.SP_Main_UpdateStationCapacity(p_company, v_id, v_shift_minutes);
    RETURN v_id;
END $$;

GRANT EXECUTE ON FUNCTION dbo.SP_Main_SaveStationSpecification(integer, integer, text, integer, integer, integer,
    integer, integer, integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Main_SaveStationSpecification IS
    'Saves a work-centre capacity row with its day rows and capacity. Called by TForm_Main_DetailStation.';
