-- A receiver row in use is neither edited nor deleted; a sender row in use keeps its server and is not
-- deleted, while its database and publication may change (Rep.SP_RequireServerRowFree says when a row is
-- in use). What the transport writes on the rows (how far they were read, the schedule's mark) stays free.
CREATE OR REPLACE FUNCTION Rep.Trg_ServerRow_InUse()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_receiver boolean := TG_TABLE_NAME = 'tbl_serverreceiver';
    v_edited boolean := TG_OP = 'DELETE';
BEGIN
    -- Each table's own columns, in branches of their own: an expression naming a column the row lacks fails.
    IF v_edited THEN
        NULL;
    ELSIF v_receiver THEN
        v_edited := (NEW.Company, NEW.RecNo, NEW.ServerCode, NEW.DataBaseName, NEW.PublisherCode, NEW.Offline)
                    IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.ServerCode, OLD.DataBaseName, OLD.PublisherCode,
                                      OLD.Offline);
    ELSE
        v_edited := (NEW.Company, NEW.RecNo, NEW.ServerCode) IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.ServerCode);
    END IF;
    IF v_edited THEN
        PERFORM Rep.SP_RequireServerRowFree(v_receiver, OLD.Company, OLD.RecNo);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_ServerRow_InUse() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_ServerReceiver_InUse BEFORE UPDATE OR DELETE ON Rep.Tbl_ServerReceiver
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ServerRow_InUse();
CREATE OR REPLACE TRIGGER Trg_ServerSender_InUse BEFORE UPDATE OR DELETE ON Rep.Tbl_ServerSender
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_ServerRow_InUse();
COMMENT ON FUNCTION Rep.Trg_ServerRow_InUse IS
    'Keeps a receiver or sender row in use. Trigger of Rep.Tbl_ServerReceiver and Rep.Tbl_ServerSender.';
COMMENT ON TRIGGER Trg_ServerReceiver_InUse ON Rep.Tbl_ServerReceiver IS
    'Keeps a receiver row in use (Rep.Trg_ServerRow_InUse).';
COMMENT ON TRIGGER Trg_ServerSender_InUse ON Rep.Tbl_ServerSender IS
    'Keeps the server of a sender row in use (Rep.Trg_ServerRow_InUse).';
