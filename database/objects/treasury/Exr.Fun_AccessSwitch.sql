-- Whether the company's treasury access switch limits what a user sees (the installation role, user 0,
-- sees everything).
CREATE OR REPLACE FUNCTION Exr.Fun_AccessSwitch(p_company integer, p_user integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p_user <> 0 AND coalesce((SELECT m.Exr_Access = 1 FROM Main.Tbl_SystemManager m
                                      WHERE m.Company = p_company), false)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_AccessSwitch(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_AccessSwitch IS
    'Whether the treasury access switch limits a user. Called by Exr.SP_Perusal and Exr.SP_Circuit.';
