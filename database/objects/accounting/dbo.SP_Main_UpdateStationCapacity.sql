-- The capacity of one capacity row from its day rows (null values as 0): on the labour basis the people
-- of each day times the shift length less the lost time, on the machine basis the machines times the
-- machine time less the lost time, in minutes over the period; the largest day values become the row's.
-- A row without day rows keeps an empty capacity.
DROP FUNCTION IF EXISTS dbo.SP_Main_UpdateStationCapacity(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Main_UpdateStationCapacity(p_company integer, p_id integer,
                                                             p_shift_minutes integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE dbo.Tbl_Main_StationSpecifications s
       SET WagesCapcity = CASE WHEN s.ActivityBasisIndex = 0 THEN d.wages ELSE 0 END,
           OverLoadCapcity = CASE WHEN s.ActivityBasisIndex = 0 THEN 0 ELSE d.machine END,
           PeopleNumber = CASE WHEN s.ActivityBasisIndex = 0 THEN d.people ELSE 0 END,
           MachineNumber = CASE WHEN s.ActivityBasisIndex = 0 THEN 0 ELSE d.machines END,
           MachineWorkTime = CASE WHEN s.ActivityBasisIndex = 0 THEN 0 ELSE trunc(d.machine_time / 60) END,
           MachineWorkTimeMin = CASE WHEN s.ActivityBasisIndex = 0 THEN 0 ELSE round(mod(d.machine_time, 60)) END
      FROM (SELECT sum(coalesce(PeopleNumber, 0) * (p_shift_minutes - coalesce(ShiftMissedTime, 0))) AS wages,
                   sum(coalesce(MachineNumber, 0) * (coalesce(MachineWorkTime, 0) - coalesce(ShiftMissedTime, 0)))
                       AS machine,
                   max(coalesce(PeopleNumber, 0)) AS people, max(coalesce(MachineNumber, 0)) AS machines,
                   max(coalesce(MachineWorkTime, 0)) AS machine_time
              FROM dbo.Tbl_Main_StationSpecificationsDetail
             WHERE Company = p_company AND RefId = p_id
            HAVING count(*) > 0) d
     WHERE s.Company = p_company AND s.Id = p_id;
END $$;

GRANT EXECUTE ON FUNCTION dbo.SP_Main_UpdateStationCapacity(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Main_UpdateStationCapacity IS
    'Recomputes the capacity of a work-centre capacity row. Called by SP_Main_SaveStationSpecification and SP_Main_SaveStationDays.';
