-- A production station's cost of one kind over its products of a period. The cost (p_typecost): 0 direct
-- wages and 1 direct overheads are the station's own cost-factor accounts of that kind in the standard run
-- (dbo.Fun_Cos_StationFactorParts), 2 indirect wages and 3 indirect overheads what the station received of
-- that kind in the period's standard station allocations (dbo.Fun_Cos_ReceivedByKind); each with its fixed
-- and variable part. The products are the station's of the period (Tbl_Cos_DefineObjectStation), weighed
-- by their forecast quantity times the unit's labour time (wages) or machine time (overheads), or by the
-- quantity alone when no product has such a time. Both parts are spread in whole rials that add up.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_ProductShares(p_company integer, p_period integer, p_station integer,
                                                     p_typecost smallint)
RETURNS TABLE (RNProduct integer, MethodsCode integer, KindOfService smallint, CodeObject varchar,
               NameObject varchar, PreductionPro numeric, Ratio numeric, CostFixed numeric, CostVariable numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
    v_fixed numeric;
    v_variable numeric;
BEGIN
    IF p_typecost IN (0, 1) THEN
        SELECT coalesce(sum(round(f.Cost * f.FixPart, 0)), 0), coalesce(sum(f.Cost - round(f.Cost * f.FixPart, 0)), 0)
          INTO v_fixed, v_variable
          FROM dbo.Fun_Cos_StationFactorParts(p_company, p_period, p_station, 0::smallint) f
         WHERE f.Kind = p_typecost + 1;
    ELSE
        SELECT coalesce(sum(r.FixShare), 0), coalesce(sum(r.VariableShare), 0) INTO v_fixed, v_variable
          FROM dbo.Fun_Cos_ReceivedByKind(p_company, p_period, 0::smallint) r
         WHERE r.RNStation = p_station AND r.Kind = p_typecost - 1;
    END IF;
    RETURN QUERY
    WITH products AS (
        SELECT row_number() OVER (ORDER BY s.Row, s.RecNo)::integer AS Line, s.RNProduct, s.MethodCode, s.Stat,
               o.CodeObject, o.NameObject, coalesce(s.PreductionPor, 0) AS Quantity,
               coalesce(s.PreductionPor, 0)
                   * coalesce(CASE WHEN p_typecost IN (0, 2) THEN s.TimeWage ELSE s.OverHeadTime END, 0) AS Timed
          FROM dbo.Tbl_Cos_DefineObjectStation s
          JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RNProduct
         WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station),
    weighed AS (
        SELECT p.*, CASE WHEN sum(p.Timed) OVER () <> 0 THEN p.Timed ELSE p.Quantity END AS Weight FROM products p),
    shares AS (
        SELECT s.Line, s.Col, s.Share
          FROM dbo.Fun_Cos_SpreadColumns(ARRAY[v_fixed, v_variable],
                                         (SELECT array_agg(w.Weight ORDER BY w.Line) FROM weighed w)) s)
    SELECT w.RNProduct, w.MethodCode, w.Stat, w.CodeObject, w.NameObject, w.Quantity,
           round(w.Weight / nullif(sum(w.Weight) OVER (), 0), 6), f.Share, v.Share
      FROM weighed w
      LEFT JOIN shares f ON f.Line = w.Line AND f.Col = 1
      LEFT JOIN shares v ON v.Line = w.Line AND v.Col = 2
     ORDER BY w.Line;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_ProductShares(integer, integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_ProductShares IS
    'A production station''s cost of one kind over its products, fixed and variable. Called by TForm_Cos_CostSharingProduct and its save.';
