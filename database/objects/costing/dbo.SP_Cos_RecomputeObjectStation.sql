-- Recomputes the standard figures of a station's stored product or service rows of a period from the
-- current product trees and standard rates: time, material cost and need of each row for its quantity.
-- Removes nothing. Asks the recompute right 7403 here, and the rows' change right through the table.
-- Returns the rows recomputed.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_RecomputeObjectStation(p_company integer, p_period integer,
                                                             p_station integer, p_stat integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_rows integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7403);
    UPDATE dbo.Tbl_Cos_DefineObjectStation s
       SET TotalStandardTimeOfProduction = (x.f).time_wage * coalesce(s.PreductionPor, 0),
           StandardCostofProduction = (x.f).material_cost,
           TotalStandardCostofProduction = (x.f).material_cost * coalesce(s.PreductionPor, 0),
           AmountNeeded = (x.f).material_need * coalesce(s.PreductionPor, 0)
      FROM (SELECT o.RecNo, dbo.Fun_Cos_ProductStandard(o.Company, o.RNPeriod, o.RNProduct, o.Stat, o.MethodCode) AS f
              FROM dbo.Tbl_Cos_DefineObjectStation o
             WHERE o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station
               AND o.Stat = p_stat) x
     WHERE s.Company = p_company AND s.RecNo = x.RecNo;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_RecomputeObjectStation(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_RecomputeObjectStation IS
    'Recomputes a station''s standard product figures (right 7403). Called by TForm_Cos_ProductInStation.';
