-- Whether a warehouse keeps other parties' goods or a branch's: a consignment warehouse, or one its own server
-- owns. False for a key that is no warehouse of the company.
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialCellar(p_company integer, p_cellar integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                    WHERE c.Company = p_company AND c.RecNo = p_cellar
                      AND (c.IsAmani = 1 OR c.ServerCodeOwner::text = c.CodeCellar))
$$;
REVOKE ALL ON FUNCTION Clr.Fun_SpecialCellar(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_SpecialCellar IS
    'Whether a warehouse is a consignment or own-server warehouse. Called by dbo.SP_Clr_SaveDocument.';
