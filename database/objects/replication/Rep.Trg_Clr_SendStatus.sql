-- A document's lines go with its header: a line added to a held document is held too, and no writer but
-- Rep.SP_SetSendStatus changes the state of a header or a line.
CREATE OR REPLACE FUNCTION Rep.Trg_Clr_SendStatus()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.StatusSend IS DISTINCT FROM OLD.StatusSend
       AND NOT EXISTS (SELECT 1 FROM Main.Tbl_RuleSwitch s
                        WHERE s.Pid = pg_backend_pid() AND s.Txid = txid_current() AND s.Rule = 'rep.sendstatus') THEN
        NEW.StatusSend := OLD.StatusSend;
    END IF;
    IF TG_TABLE_NAME <> 'tbl_clr_detaildocument' THEN
        IF TG_OP = 'INSERT' THEN
            NEW.StatusSend := 0;
        END IF;
    ELSIF TG_OP = 'INSERT' THEN
        NEW.StatusSend := Rep.Fun_Clr_HeadSendStatus(NEW.Company, NEW.RefRecNo);
    ELSIF NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo THEN
        NEW.StatusSend := Rep.Fun_Clr_HeadSendStatus(NEW.Company, NEW.RefRecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Clr_SendStatus() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_Clr_SendStatus BEFORE INSERT OR UPDATE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
CREATE OR REPLACE TRIGGER Trg_Clr_SendStatus BEFORE INSERT OR UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
COMMENT ON FUNCTION Rep.Trg_Clr_SendStatus IS
    'Keeps the replication hold of warehouse documents to Rep.SP_SetSendStatus. Trigger of Tbl_Clr_HeadDocument and Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_SendStatus ON Tbl_Clr_HeadDocument IS
    'Replication hold written only by Rep.SP_SetSendStatus (Rep.Trg_Clr_SendStatus).';
COMMENT ON TRIGGER Trg_Clr_SendStatus ON Tbl_Clr_DetailDocument IS
    'Lines held with their header (Rep.Trg_Clr_SendStatus).';
