-- A server's address is held for every writer, the installation role and its definers too
-- (Rep.Fun_ServerAddressRefusal): Rep.SP_Subscribe connects to it as this database server's superuser.
CREATE OR REPLACE FUNCTION Rep.Trg_DefineServer_Address()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text := Rep.Fun_ServerAddressRefusal(NEW.ServerName, NEW.UserName);
BEGIN
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation',
            DETAIL = 'a host name or address; a LOGIN REPLICATION role that is not a superuser';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_DefineServer_Address() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_DefineServer_Address BEFORE INSERT OR UPDATE OF ServerName, UserName
    ON Rep.Tbl_DefineServer FOR EACH ROW EXECUTE FUNCTION Rep.Trg_DefineServer_Address();
COMMENT ON FUNCTION Rep.Trg_DefineServer_Address IS
    'Refuses a server address the superuser''s subscription must not connect to. Trigger of Rep.Tbl_DefineServer.';
COMMENT ON TRIGGER Trg_DefineServer_Address ON Rep.Tbl_DefineServer IS
    'Holds a server''s host to a host name or address and its role to a replication role (Rep.Trg_DefineServer_Address).';
