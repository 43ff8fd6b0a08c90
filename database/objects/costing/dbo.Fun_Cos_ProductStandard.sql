-- The standard figures of one unit of an item made by a method, from its product tree and the period's
-- standard raw-material rates: labour and machine time in hours (the tree root's hours, minutes and
-- seconds), material cost (each goods component's consumption with its waste times its rate, rounded to 3
-- decimals) and material need (the components' consumption with waste). No root gives zeros. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProductStandard(p_company integer, p_period integer, p_item integer,
                                                       p_kind integer, p_method integer,
                                                       OUT time_wage numeric, OUT time_machine numeric,
                                                       OUT material_cost numeric, OUT material_need numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_root record;
BEGIN
    -- The root's times are kept as hours, minutes and seconds; a unit's time is in hours.
    SELECT r.id, coalesce(r.Timewage, 0) + coalesce(r.TimewageMin, 0) / 60 + coalesce(r.TimewageSec, 0) / 3600
               AS Timewage,
           coalesce(r.TimeMachine, 0) + coalesce(r.TimeMachineMin, 0) / 60 + coalesce(r.TimeMachineSec, 0) / 3600
               AS TimeMachine
      INTO v_root
      FROM dbo.Tbl_Por_NewProductTree r
     WHERE r.Company = p_company AND r.Parent = 0 AND r.RNObject = p_item AND r.KindOfService = p_kind
       AND r.MethodsCode = coalesce(p_method, 0)
     ORDER BY r.id LIMIT 1;
    time_wage := coalesce(v_root.Timewage, 0);
    time_machine := coalesce(v_root.TimeMachine, 0);
    -- A component's rate is the one of the unit its consumption is in: the second unit's when the tree
    -- line names it, else the main unit's (a rate typed in the second unit is not the main unit's).
    SELECT round(coalesce(sum((c.ConSumption + c.ConSumption * c.Overheadtime / 100.0)
                              * CASE WHEN c.KindOfService <> 1 THEN 0
                                     WHEN c.RNScruple IS NOT NULL AND c.RNScruple = o.RNSecScruple
                                     THEN coalesce(f.ForStandardFee, 0)
                                     ELSE coalesce(f.PriStandardFee, f.StandardFee, 0) END), 0), 3),
           coalesce(sum(c.ConSumption + c.ConSumption * c.Overheadtime / 100.0), 0)
      INTO material_cost, material_need
      FROM dbo.Tbl_Por_NewProductTree c
      LEFT JOIN dbo.Tbl_Cos_DeterminStandardFee f ON f.Company = c.Company AND f.RNPeriod = p_period
                                                 AND f.RNObject = c.RNObject
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RNObject
     WHERE v_root.id IS NOT NULL AND c.Company = p_company AND c.Parent = v_root.id;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProductStandard(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProductStandard IS
    'Standard time, material cost and need of one unit of an item by a method. Called by the station product saves.';
