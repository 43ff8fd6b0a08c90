-- The items of a contract whose counted sales pass the contract's quantity, amendments included (a
-- decreasing line takes its quantity off, an inactive line counts nothing, an item the contract does not
-- hold has none): the item, what the contract allows and what was sold, in the main unit. One item only
-- when p_object is given.
CREATE OR REPLACE FUNCTION Sal.Fun_TreatyExcess(p_company integer, p_treaty integer, p_kind integer DEFAULT NULL,
                                                p_object integer DEFAULT NULL)
RETURNS TABLE (KindOfService integer, RefObject integer, Allowed numeric, Sold numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT s.KindOfService, s.RefObject, coalesce(a.PriQty, 0), s.PriQty
      FROM Sal.Fun_TreatySold(p_company, p_treaty, p_kind, p_object) s
      LEFT JOIN (SELECT o.KindOfService::integer AS KindOfService, o.RefObject, sum(o.PriQty) AS PriQty
                   FROM Sal.View_ObjectTreaty o
                  WHERE o.Company = p_company AND o.RefTreaty = p_treaty
                    AND (p_object IS NULL OR (o.KindOfService = p_kind AND o.RefObject = p_object))
                  GROUP BY 1, 2) a ON a.KindOfService = s.KindOfService AND a.RefObject = s.RefObject
     WHERE s.PriQty > coalesce(a.PriQty, 0)
     ORDER BY s.KindOfService, s.RefObject;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_TreatyExcess(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_TreatyExcess IS
    'Items of a sale contract sold beyond the contract''s quantity. Called by the contract guards.';
