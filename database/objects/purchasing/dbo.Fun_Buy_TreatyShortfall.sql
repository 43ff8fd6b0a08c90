-- The first service bought under a purchase contract (service purchases based on it, kinds 1013 and 1014)
-- whose bought quantity the contract's active details no longer cover, in the main unit and in the second
-- unit where the contract holds one; null when all are covered. Read under the contract's lock by the triggers that change what a contract holds.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TreatyShortfall(p_company integer, p_treaty integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT b.RNService
      FROM (SELECT d.RNService, sum(d.PriValue) AS PriValue, sum(d.ForValue) AS ForValue
              FROM Tbl_Buy_HeadDocument h
              JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
             WHERE h.Company = p_company AND h.TypeBase = 1 AND h.RefDocument = p_treaty
               AND h.IndexDocument IN (1013, 1014)
             GROUP BY d.RNService) b
      LEFT JOIN View_Buy_ObjectTreaty v
        ON v.Company = p_company AND v.RefTreaty = p_treaty AND v.KindOfService = 2 AND v.RefObject = b.RNService
     WHERE coalesce(v.PriQty, 0) < b.PriValue OR (coalesce(v.ForQty, 0) <> 0 AND v.ForQty < b.ForValue)
     ORDER BY b.RNService
     LIMIT 1);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TreatyShortfall(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_TreatyShortfall IS
    'First service bought under a contract that its active details no longer cover, or null.';
