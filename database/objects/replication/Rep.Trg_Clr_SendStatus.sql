-- A document's lines go with its header: a line added to a held document is held too, and no writer but
-- the replication's own functions changes the state of a header or a line. A new document the current
-- server's rule hands on only from a later state is held until an update brings it there.
CREATE OR REPLACE FUNCTION Rep.Trg_Clr_SendStatus()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_state integer;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.StatusSend IS DISTINCT FROM OLD.StatusSend
       AND NOT Main.Fun_RuleSwitchedOff('rep.sendstatus') THEN
        NEW.StatusSend := OLD.StatusSend;
    END IF;
    IF TG_TABLE_NAME <> 'tbl_clr_detaildocument' THEN
        -- The form's transfer state matters only to a new document and to a held one whose state moves.
        IF TG_OP = 'INSERT' OR (OLD.StatusSend = 2 AND NEW.IndexState IS DISTINCT FROM OLD.IndexState) THEN
            v_state := (Rep.Fun_FormRule(NEW.Company, '01005')).FormType;
        END IF;
        IF TG_OP = 'INSERT' THEN
            NEW.StatusSend := CASE WHEN coalesce(NEW.IndexState, 0) < v_state THEN 2 ELSE 0 END;
            IF NEW.StatusSend = 2 THEN
                INSERT INTO Rep.Tbl_LogChangeTable AS l (Company, TableName, RecNo, StatusSend, HeldBy)
                VALUES (NEW.Company, '[dbo].[Tbl_Clr_HeadDocument]', NEW.RecNo, 2, 1)
                ON CONFLICT (Company, TableName, RecNo) DO UPDATE
                    SET StatusSend = 2, HeldBy = 1, ChangeDate = localtimestamp;
            END IF;
        ELSIF OLD.StatusSend = 2 AND NEW.StatusSend = 2 AND coalesce(NEW.IndexState, 0) >= v_state
              AND NEW.IndexState IS DISTINCT FROM OLD.IndexState
              AND EXISTS (SELECT 1 FROM Rep.Tbl_LogChangeTable l
                           WHERE l.Company = NEW.Company AND l.TableName = '[dbo].[Tbl_Clr_HeadDocument]'
                             AND l.RecNo = NEW.RecNo AND l.HeldBy = 1 AND l.StatusSend = 2) THEN
            -- The document has reached the state its form hands on from: it goes with its lines.
            PERFORM Rep.SP_WriteSendStatus(NEW.Company, NEW.RecNo, 0, 1, false);
            NEW.StatusSend := 0;
        END IF;
    ELSIF TG_OP = 'INSERT' OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo THEN
        -- The header's hold (none without a header), read here and not through a function: a save's every
        -- new line asks it. The header's key alone reaches an index (the key's own, Tbl_Clr_HeadDocument_Key;
        -- OFFSET 0 keeps the company out of it): with the company there too, a plan made while a new company's
        -- headers were few took any index that begins with the company, and each line read every header of
        -- its company.
        NEW.StatusSend := coalesce((SELECT h.StatusSend
                                      FROM (SELECT h.Company, h.StatusSend FROM Tbl_Clr_HeadDocument h
                                             WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
                                     WHERE h.Company = NEW.Company), 0);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Clr_SendStatus() FROM PUBLIC;
DROP FUNCTION IF EXISTS Rep.Fun_Clr_HeadSendStatus(integer, integer);
-- An update calls it only when what it looks at moves: a save or a posting rewrites every row of its
-- documents, and the function's call cost more than its checks.
CREATE OR REPLACE TRIGGER Trg_Clr_SendStatus BEFORE INSERT ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
CREATE OR REPLACE TRIGGER Trg_Clr_SendStatusChange BEFORE UPDATE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (NEW.StatusSend IS DISTINCT FROM OLD.StatusSend
                       OR (OLD.StatusSend = 2 AND NEW.IndexState IS DISTINCT FROM OLD.IndexState))
    EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
-- A writer that gives its rows their header's hold itself (dbo.SP_Clr_SaveDocument, which has just written the
-- header) spares each row the look-up; it says so by the setting rep.line_sendstatus, which can only spare
-- it: Rep.Trg_Clr_SendStatusCheck refuses a row whose hold is not its header's.
DROP TRIGGER IF EXISTS Trg_Clr_SendStatus ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_SendStatus BEFORE INSERT ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (current_setting('rep.line_sendstatus', true) IS DISTINCT FROM 'given')
    EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
CREATE OR REPLACE TRIGGER Trg_Clr_SendStatusChange BEFORE UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.StatusSend IS DISTINCT FROM OLD.StatusSend OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo)
    EXECUTE FUNCTION Rep.Trg_Clr_SendStatus();
COMMENT ON FUNCTION Rep.Trg_Clr_SendStatus IS
    'Keeps the replication hold of warehouse documents to the replication''s functions and the form''s transfer state. Trigger of Tbl_Clr_HeadDocument and Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_SendStatus ON Tbl_Clr_HeadDocument IS
    'Replication hold written only by the replication''s functions, and held until the form''s transfer state (Rep.Trg_Clr_SendStatus).';
COMMENT ON TRIGGER Trg_Clr_SendStatus ON Tbl_Clr_DetailDocument IS
    'Lines held with their header, unless the writer gave them its hold (Rep.Trg_Clr_SendStatus).';
COMMENT ON TRIGGER Trg_Clr_SendStatusChange ON Tbl_Clr_HeadDocument IS
    'A header''s hold kept, and released once it reaches its form''s transfer state (Rep.Trg_Clr_SendStatus).';
COMMENT ON TRIGGER Trg_Clr_SendStatusChange ON Tbl_Clr_DetailDocument IS
    'A line''s hold kept with its header''s (Rep.Trg_Clr_SendStatus).';
