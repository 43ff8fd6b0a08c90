-- An item's movements of a fiscal year as the document window's item view shows them: per level (1 the
-- warehouse p_cellar, 2 every warehouse the user may view) and unit (1 main, 2 second), the opening (kind
-- 1001), receipts (1002-1045 but consignments), consignments of others with us (1006, 1045), issues
-- (1081-1159 but consignments) and ours with others (1085, 1125); the closing document is left out.
CREATE OR REPLACE FUNCTION Clr.Fun_InfoObject(p_object integer, p_cellar integer, p_year varchar,
                                              p_company integer DEFAULT NULL)
RETURNS TABLE (Level integer, Unit integer, Start numeric, Import numeric, ImpTrust numeric, Export numeric,
               ExpTrust numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH a AS (SELECT (Clr.Fun_Actor(p_company)).Company),
    m AS (
        SELECT d.DRNCellar, d.DIndexDocument AS Kind, d.PriValue, d.ForValue
          FROM Tbl_Clr_DetailDocument d, a
         WHERE d.Company = a.Company AND d.RNObject = p_object AND d.DFiscalYear = p_year
           AND d.DIndexDocument < 1160
           AND d.DRNCellar IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', a.Company) c)),
    cells AS (
        SELECT l.Level, u.Unit, m.Kind, CASE u.Unit WHEN 1 THEN m.PriValue ELSE m.ForValue END AS Qty
          FROM m CROSS JOIN (VALUES (1), (2)) u(Unit)
          JOIN (VALUES (1), (2)) l(Level) ON l.Level = 2 OR m.DRNCellar = p_cellar)
    SELECT l.Level::integer, u.Unit::integer,
           coalesce(sum(c.Qty) FILTER (WHERE c.Kind = 1001), 0),
           coalesce(sum(c.Qty) FILTER (WHERE c.Kind BETWEEN 1002 AND 1045 AND c.Kind NOT IN (1006, 1045)), 0),
           coalesce(sum(c.Qty) FILTER (WHERE c.Kind IN (1006, 1045)), 0),
           coalesce(sum(c.Qty) FILTER (WHERE c.Kind BETWEEN 1081 AND 1159 AND c.Kind NOT IN (1085, 1125)), 0),
           coalesce(sum(c.Qty) FILTER (WHERE c.Kind IN (1085, 1125)), 0)
      FROM (VALUES (1), (2)) l(Level) CROSS JOIN (VALUES (1), (2)) u(Unit)
      LEFT JOIN cells c ON c.Level = l.Level AND c.Unit = u.Unit
     GROUP BY l.Level, u.Unit ORDER BY l.Level, u.Unit;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_InfoObject(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_InfoObject(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_InfoObject IS
    'An item''s movements of a year in a warehouse and in the user''s warehouses, per unit. Called by the item view (warehouse/reports/Unit_Clr_InfoObject).';
