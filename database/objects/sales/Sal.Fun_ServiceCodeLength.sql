-- The length of the codes of a group's services: the service-code length SalLenService of the company's
-- settings, or four digits past the group's own code when the setting leaves no room for a running number.
CREATE OR REPLACE FUNCTION Sal.Fun_ServiceCodeLength(p_company integer, p_group_code text)
RETURNS integer LANGUAGE sql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT CASE WHEN coalesce(s.SalLenService, 0) > length(coalesce(p_group_code, '')) THEN s.SalLenService
                ELSE length(coalesce(p_group_code, '')) + 4 END
      FROM (SELECT (SELECT m.SalLenService FROM Main.Tbl_SystemManager m WHERE m.Company = p_company) AS SalLenService) s
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ServiceCodeLength(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ServiceCodeLength(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ServiceCodeLength IS
    'The length of the service codes of a group of that code. Called by Sal.Fun_NextServiceCode, Sal.SP_SaveService and the services window.';
