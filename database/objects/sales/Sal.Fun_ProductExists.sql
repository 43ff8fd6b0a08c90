-- Whether a goods item (kind 1) or a service (kind 2) of that key is the company's and, when a unit is
-- given, whether the unit is one of its own (an item's main or secondary unit, a service's unit). For the
-- tables that name goods and services by key and kind, where no foreign key can follow the kind.
DROP FUNCTION IF EXISTS Sal.Fun_ProductExists(integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_ProductExists(p_company integer, p_recno integer, p_kind integer,
                                                 p_unit integer DEFAULT NULL)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT CASE p_kind
               WHEN 1 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o
                                    WHERE o.Company = p_company AND o.RecNo = p_recno
                                      AND (p_unit IS NULL OR p_unit IN (o.RNScruple, o.RNSecScruple)))
               WHEN 2 THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s
                                    WHERE s.Company = p_company AND s.RecNo = p_recno
                                      AND (p_unit IS NULL OR p_unit = s.RNScruple))
               ELSE false END
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ProductExists(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ProductExists IS
    'Whether the company has the goods item or service of that key (with that unit when one is given). Called by the factor conditions'' rules trigger.';
