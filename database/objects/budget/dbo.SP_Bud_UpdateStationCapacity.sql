-- The capacity of one station shift row from its day rows (empty values as 0), in hours of the period: on
-- the manpower basis each day's people times the shift's hours less the lost hours, on the machine basis the
-- machines times their hours less the lost hours; the largest day values become the row's. Only the basis's
-- capacity is written; a row without day rows keeps its own.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_UpdateStationCapacity(p_company integer, p_id integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_hours numeric;
BEGIN
    SELECT w.RENGSHIFT / 60.0 INTO v_hours
      FROM dbo.Tbl_Bud_StationSpecifications s
      JOIN dbo.Tbl_Main_DefineShiftWork w ON w.Company = s.Company AND w.RecNo = s.RNShift
     WHERE s.Company = p_company AND s.Id = p_id;
    UPDATE dbo.Tbl_Bud_StationSpecifications s
       SET WagesCapcity = CASE WHEN s.ActivityBasisIndex = 0 THEN d.Wages ELSE s.WagesCapcity END,
           OverLoadCapcity = CASE WHEN s.ActivityBasisIndex = 1 THEN d.Machine ELSE s.OverLoadCapcity END,
           PeopleNumber = CASE WHEN s.ActivityBasisIndex = 0 THEN d.People ELSE s.PeopleNumber END,
           MachineNumber = CASE WHEN s.ActivityBasisIndex = 1 THEN d.Machines ELSE s.MachineNumber END,
           MachineWorkTime = CASE WHEN s.ActivityBasisIndex = 1 THEN d.MachineTime ELSE s.MachineWorkTime END
      FROM (SELECT sum(coalesce(x.PeopleNumber, 0) * (coalesce(v_hours, 0) - coalesce(x.ShiftMissedTime, 0))) AS Wages,
                   sum(coalesce(x.MachineNumber, 0) * (coalesce(x.MachineWorkTime, 0) - coalesce(x.ShiftMissedTime, 0)))
                       AS Machine,
                   max(coalesce(x.PeopleNumber, 0)) AS People, max(coalesce(x.MachineNumber, 0)) AS Machines,
                   max(coalesce(x.MachineWorkTime, 0)) AS MachineTime
              FROM dbo.Tbl_Bud_StationSpecificationsDetail x
             WHERE x.Company = p_company AND x.RefId = p_id
            HAVING count(*) > 0) d
     WHERE s.Company = p_company AND s.Id = p_id;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_UpdateStationCapacity(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_UpdateStationCapacity IS
    'Recomputes a budget station shift row''s capacity. Called by dbo.SP_Bud_SaveStationSpecification and dbo.SP_Bud_SaveStationDays.';
