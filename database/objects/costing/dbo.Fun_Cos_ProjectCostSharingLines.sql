-- The indirect cost a production station received for the chosen activities p_projects in the period's
-- standard station allocations, over the station's products of the period by a basis: 0 the unit's labour
-- time, 1 its machine time, 2 the forecast quantity of products at the top of their product tree (others
-- weigh nothing), 3 the forecast material cost of products (services weigh nothing). The shares are whole
-- rials that add up to the received cost (the last product takes what the rounding left); Rate is the
-- received cost per unit of the basis (3 decimals), 0 when the basis totals 0, and then every share is 0.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProjectCostSharingLines(p_company integer, p_period integer,
                                                               p_station integer, p_basis smallint,
                                                               p_projects integer[])
RETURNS TABLE (RNProduct integer, KindOfService smallint, MethodsCode integer, CodeObject varchar,
               NameObject varchar, PreductionPro numeric, AmountNeeded numeric, ScaleObject numeric, Basis numeric,
               Received numeric, Rate numeric, TotalSum numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH received AS (
        SELECT coalesce(sum(d.StandardShare), 0) AS Cost
          FROM dbo.Tbl_Cos_DetailSharingStations d
          JOIN dbo.Tbl_Cos_HeadSharingStations h ON h.Company = d.Company AND h.Id = d.RefId
         WHERE d.Company = p_company AND h.RNPeriod = p_period AND d.RNStation = p_station
           AND d.RNProject = ANY (p_projects)),
    products AS (
        SELECT row_number() OVER (ORDER BY s.Row, s.RecNo)::integer AS Line, s.RNProduct, s.Stat, s.MethodCode,
               o.CodeObject, o.NameObject, coalesce(s.TimeWage, 0) AS TimeWage, coalesce(s.PreductionPor, 0) AS Quantity,
               coalesce(s.StandardCostofProduction, 0) AS Material,
               coalesce(CASE p_basis
                            WHEN 0 THEN s.TimeWage
                            WHEN 1 THEN s.OverHeadTime
                            WHEN 2 THEN CASE WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Por_NewProductTree t
                                                           WHERE t.Company = s.Company AND t.RNObject = s.RNProduct
                                                             AND t.Parent = 0) THEN s.PreductionPor END
                            ELSE CASE WHEN s.Stat = 1 THEN s.StandardCostofProduction END END, 0) AS Basis
          FROM dbo.Tbl_Cos_DefineObjectStation s
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNProduct
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station),
    shares AS (
        SELECT s.Line, s.Share
          FROM dbo.Fun_Cos_SpreadColumns((SELECT ARRAY[r.Cost] FROM received r),
                                         (SELECT array_agg(p.Basis ORDER BY p.Line) FROM products p)) s)
    SELECT p.RNProduct, p.Stat, p.MethodCode, p.CodeObject, p.NameObject, p.TimeWage, p.Quantity, p.Material, p.Basis,
           r.Cost, coalesce(round(r.Cost / nullif(sum(p.Basis) OVER (), 0), 3), 0),
           coalesce(s.Share, 0)
      FROM products p CROSS JOIN received r
      LEFT JOIN shares s ON s.Line = p.Line
     ORDER BY p.Line;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProjectCostSharingLines(integer, integer, integer, smallint, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProjectCostSharingLines IS
    'A production station''s received indirect cost of chosen activities over its products by a basis. Called by TForm_Cos_ProjectsCostSharing and its save.';
