-- Saves one shift row of a budget station and period (p_id 0 a new one; the Id is returned) with its day
-- rows and capacity, in the caller's transaction and with the caller's rights (426). Machine hours without a
-- machine count count one machine. Refused: no shift; neither people nor machine hours; machine hours above
-- the shift's; the station's shifts of the basis in the fiscal year passing 24 hours with this one; the
-- shift a second time for the station in the year. One station's saves wait for each other, so two sessions
-- cannot both pass the checks. A row that has day rows gets the shift's hours, people and machines on every
-- day and keeps its lost hours; a new one gets a day row per working day of the period. p_version: the
-- version of the stored row ('bud.stationshift', its days included) its window read; one changed since is
-- refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Bud_SaveStationSpecification(integer, integer, integer, integer, integer, integer,
    integer, integer, integer, numeric);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveStationSpecification(
    p_id integer, p_company integer, p_period integer, p_station integer, p_group integer, p_shift integer,
    p_basis integer, p_people integer, p_machines integer, p_machine_hours numeric, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_id integer := coalesce(p_id, 0);
    v_year varchar(10);
    v_hours numeric;
    v_others numeric;
    v_people integer := CASE WHEN p_basis = 0 THEN nullif(p_people, 0) END;
    v_machine_hours numeric := CASE WHEN p_basis = 1 THEN nullif(p_machine_hours, 0) END;
    v_machines integer := CASE WHEN p_basis = 1 THEN nullif(p_machines, 0) END;
BEGIN
    PERFORM dbo.Fun_Bud_RequireSelection(p_company, p_period, p_station, NULL, NULL);
    SELECT p.FiscalYear INTO v_year FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period;
    IF v_machine_hours IS NOT NULL AND v_machines IS NULL THEN
        v_machines := 1;
    END IF;
    SELECT w.RENGSHIFT / 60.0 INTO v_hours FROM dbo.Tbl_Main_DefineShiftWork w
     WHERE w.Company = p_company AND w.RecNo = p_shift;
    IF v_hours IS NULL THEN
        RAISE EXCEPTION 'لطفا  نام شیفت  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_machine_hours IS NULL AND v_people IS NULL THEN
        RAISE EXCEPTION 'لطفا زمان کار ماشین یا تعداد نیروی انسانی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_machine_hours, 0) > v_hours THEN
        RAISE EXCEPTION 'زمان ماشین بیشتر از زمان شیفت می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Bud_StationSpecifications'), p_company * 100000 + p_station);
    IF v_id <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('bud.stationshift', p_company, ARRAY[v_id::text], p_version);
    END IF;
    SELECT coalesce(sum(w.RENGSHIFT / 60.0), 0) INTO v_others
      FROM dbo.Tbl_Bud_StationSpecifications s
      JOIN dbo.Tbl_Main_DefineShiftWork w ON w.Company = s.Company AND w.RecNo = s.RNShift
     WHERE s.Company = p_company AND s.RNStation = p_station AND s.FiscalYear = v_year
       AND s.ActivityBasisIndex = p_basis AND s.Id <> v_id;
    IF v_others + v_hours > 24 THEN
        RAISE EXCEPTION 'مجموع زمان شیفت از 24 بیشتر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Bud_StationSpecifications s
                WHERE s.Company = p_company AND s.RNStation = p_station AND s.FiscalYear = v_year
                  AND s.RNShift = p_shift AND s.Id <> v_id) THEN
        RAISE EXCEPTION 'شیفت وارد شده تکراری می باشد' USING ERRCODE = 'unique_violation';
    END IF;
    IF v_id = 0 THEN
        INSERT INTO dbo.Tbl_Bud_StationSpecifications (Company, FiscalYear, RNPeriod, RNStation, RNGroupFormal, RNShift,
                                                       ActivityBasisIndex, PeopleNumber, MachineNumber, MachineWorkTime)
        VALUES (p_company, v_year, p_period, p_station, nullif(p_group, 0), p_shift, p_basis, v_people, v_machines,
                v_machine_hours)
        RETURNING Id INTO v_id;
    ELSE
        UPDATE dbo.Tbl_Bud_StationSpecifications
           SET RNPeriod = p_period, RNStation = p_station, RNGroupFormal = nullif(p_group, 0), RNShift = p_shift,
               ActivityBasisIndex = p_basis, PeopleNumber = v_people, MachineNumber = v_machines,
               MachineWorkTime = v_machine_hours
         WHERE Company = p_company AND Id = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ردیف % وجود ندارد', v_id USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    UPDATE dbo.Tbl_Bud_StationSpecificationsDetail
       SET ShiftTime = v_hours, PeopleNumber = coalesce(v_people, 0), MachineNumber = v_machines,
           MachineWorkTime = v_machine_hours
     WHERE Company = p_company AND RefId = v_id;
    IF NOT FOUND THEN
        INSERT INTO dbo.Tbl_Bud_StationSpecificationsDetail (Company, RefId, RNCalendar, ShiftTime, PeopleNumber,
                                                             MachineNumber, MachineWorkTime, ShiftMissedTime)
        SELECT p_company, v_id, c.Id, v_hours, coalesce(v_people, 0), v_machines, v_machine_hours, 0
          FROM dbo.Tbl_Cos_Calendar c
         WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0
         ORDER BY c.Id;
    END IF;
    PERFORM dbo.SP_Bud_UpdateStationCapacity(p_company, v_id);
    RETURN v_id;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveStationSpecification(integer, integer, integer, integer, integer, integer,
    integer, integer, integer, numeric, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveStationSpecification IS
    'Saves a budget station shift row with its day rows and capacity. Called by TForm_Bud_DetailStation.';
