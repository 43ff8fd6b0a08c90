-- Writes a server's address (host or socket folder, port, replication role), which users may not read back:
-- the server window saves it after the rest of the row. An address is first given with the new-server
-- right (4010), changed with the edit right (4011); the session's company. Returns whether a row was set.
CREATE OR REPLACE FUNCTION Rep.SP_SetServerAddress(p_company integer, p_recno integer, p_name varchar,
                                                   p_port integer, p_user varchar)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Rep.Tbl_DefineServer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT * INTO v_old FROM Rep.Tbl_DefineServer s WHERE s.Company = p_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN v_old.ServerName IS NULL THEN 4010 ELSE 4011 END);
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_defineserver', true);
    UPDATE Rep.Tbl_DefineServer s SET ServerName = p_name, PortNo = coalesce(p_port, 5432), UserName = p_user
     WHERE s.Company = p_company AND s.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_defineserver', false);
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_SetServerAddress(integer, integer, varchar, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_SetServerAddress(integer, integer, varchar, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Rep.SP_SetServerAddress IS
    'Sets a server''s host, port and replication role (4010 for the first, 4011 after). Called by the server window.';
