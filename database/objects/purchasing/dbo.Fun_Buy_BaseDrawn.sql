-- What service purchase rows took of one base row (p_index, p_recno), the rows of document p_except aside
-- (0 none): whoever issued them, so that the open quantity a user is offered is the one the save will count.
-- A quantity only, of the session's company (any company for the installation's own steps).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_BaseDrawn(p_company integer, p_index integer, p_recno integer,
                                                 p_except integer)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(sum(x.Value), 0) FROM Tbl_Buy_DetailDocument x
     WHERE x.Company = p_company AND x.RecNoAdvert = p_recno AND x.IndexAdvert = p_index
       AND x.RefRecNo IS DISTINCT FROM nullif(p_except, 0)
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_BaseDrawn(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_BaseDrawn(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_BaseDrawn IS
    'What service purchase rows took of a base row. Called by dbo.Fun_Buy_BaseOpenRows, dbo.Fun_Buy_OpenRequestRows, dbo.Fun_Buy_FirstRowError and the base triggers.';
