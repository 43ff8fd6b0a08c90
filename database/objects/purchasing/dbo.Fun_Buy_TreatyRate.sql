-- The rate a purchase contract offers for one of its services (the latest active detail's), null when the
-- contract names none; what the service purchase rows of a contract document propose.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TreatyRate(p_treaty integer, p_service integer)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT v.Rate FROM View_Buy_ObjectTreaty v
     WHERE v.Company = Main.Fun_SessionCompany() AND v.RefTreaty = p_treaty AND v.KindOfService = 2
       AND v.RefObject = p_service);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TreatyRate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_TreatyRate(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_TreatyRate IS 'Rate a contract offers for one of its services, in the session''s company.';
