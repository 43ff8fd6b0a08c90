-- The addresses of the session company's servers (host or socket folder, port, replication role) for the
-- windows that show or connect to them: the server window (4009), its server-access rules, which fetch a
-- server's rules (4029), and the data comparison (4039). Another user gets no row: the lists show a server
-- by code and description only.
CREATE OR REPLACE FUNCTION Rep.Fun_ServerAddresses(p_company integer)
RETURNS TABLE (ServerCode smallint, ServerName varchar, PortNo integer, UserName varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.ServerCode, s.ServerName, s.PortNo, s.UserName
      FROM Rep.Tbl_DefineServer s
     WHERE s.Company = p_company
       AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND Main.Fun_HasAnyRight('{4009, 4029, 4039}')
$$;
REVOKE ALL ON FUNCTION Rep.Fun_ServerAddresses(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ServerAddresses(integer) TO tarvanel_user;

COMMENT ON FUNCTION Rep.Fun_ServerAddresses IS
    'The servers'' host, port and replication role for the rights 4009, 4029 and 4039, else no row. Read by the server window, the replication lists and the connections to another server.';
