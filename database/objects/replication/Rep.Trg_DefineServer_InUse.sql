-- A server that a sender or receiver row names, or any server of a company with a publication, keeps its
-- code, description, host and its current and reference marks, and is not deleted: slots, subscriptions
-- and publications are named after them. Its role, port, ranges and active flag stay editable. The
-- installation's own role may still repair the register.
CREATE OR REPLACE FUNCTION Rep.Trg_DefineServer_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF (EXISTS (SELECT 1 FROM Rep.Tbl_ServerSender s WHERE s.Company = OLD.Company AND s.ServerCode = OLD.ServerCode)
        OR EXISTS (SELECT 1 FROM Rep.Tbl_ServerReceiver r
                    WHERE r.Company = OLD.Company AND r.ServerCode = OLD.ServerCode)
        OR EXISTS (SELECT 1 FROM Rep.Tbl_DefinePublisher p WHERE p.Company = OLD.Company))
       AND (TG_OP = 'DELETE'
            OR (NEW.Company, NEW.ServerCode, NEW.ServerDes, NEW.ServerName, NEW.Self, NEW.ServerSource)
               IS DISTINCT FROM (OLD.Company, OLD.ServerCode, OLD.ServerDes, OLD.ServerName, OLD.Self, OLD.ServerSource)) THEN
        RAISE EXCEPTION '%', format('از سرور "%s" استفاده شده است.', btrim(OLD.ServerName, '[]'))
            USING ERRCODE = 'TS003';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_DefineServer_InUse() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_DefineServer_InUse BEFORE UPDATE OR DELETE ON Rep.Tbl_DefineServer
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_DefineServer_InUse();
COMMENT ON FUNCTION Rep.Trg_DefineServer_InUse IS
    'Keeps the identity of a server that replication uses. Trigger of Rep.Tbl_DefineServer.';
COMMENT ON TRIGGER Trg_DefineServer_InUse ON Rep.Tbl_DefineServer IS
    'Keeps the identity of a server in use (Rep.Trg_DefineServer_InUse).';
