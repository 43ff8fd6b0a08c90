-- Whether a goods item (kind 1) or a service (kind 2) of that key is the company's. The tables sale rows and
-- factor conditions name by key and kind, where no foreign key can follow the kind.
CREATE OR REPLACE FUNCTION Sal.Fun_ProductExists(p_company integer, p_recno integer, p_kind integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT CASE p_kind
               WHEN 1 THEN EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.RecNo = p_recno)
               WHEN 2 THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineService s WHERE s.Company = p_company AND s.RecNo = p_recno)
               ELSE false END
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ProductExists(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ProductExists IS
    'Whether the company has the goods item or service of that key. Called by the factor conditions'' rules trigger.';
