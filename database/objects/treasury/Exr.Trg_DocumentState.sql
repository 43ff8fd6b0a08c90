-- A treasury document's state decides what may still change, for every writer, the installation role's own
-- statements included:
-- - posted (4): nothing of the document, its lines or its articles, except the cash box's code its header
--   copies; a document enters and leaves the state, and is deleted in it, only through the posting and its
--   take-back (Main.SP_SwitchRule 'Exr.Posting', set by Exr.SP_SaveDocuments and Exr.SP_DeleteDocuments);
-- - a note or temporary (2, 3): its articles follow the article editor, but its lines and what its header
--   holds (dates, amounts, parties, accounts, instruments, kinds) never change and it is never deleted; it
--   returns to confirmed (1), where the save and the delete take it again, only through the entries'
--   take-back (Main.SP_SwitchRule 'Exr.Entries', set by Exr.SP_ManageTempDetailAccounting, and by
--   Exr.SP_SaveDocument while it writes a confirmed document that its articles move on), so articles and
--   state never stand for other lines; numbers (renumbering), the copied codes and the no-action mark of a
--   received cheque's line are no part of that content.
-- A session setting plays no part: a user role can set any.
CREATE OR REPLACE FUNCTION Exr.Trg_DocumentState()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_state smallint;
    v_refusal constant text := 'وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.';
    -- Header columns that are no part of a note's or temporary document's content.
    v_free constant text[] := ARRAY['indexstate', 'documentno', 'advertno', 'dayno', 'codecash', 'codecashier',
                                    'codeformal', 'codeaccountp', 'modifydate', 'modifyuser'];
BEGIN
    IF TG_TABLE_NAME = 'tbl_exr_headdocument' THEN
        IF TG_OP = 'INSERT' THEN
            IF NEW.IndexState = 4 AND NOT Main.Fun_RuleSwitchedOff('Exr.Posting') THEN
                RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
            END IF;
            RETURN NEW;
        END IF;
        IF TG_OP = 'DELETE' THEN
            IF (OLD.IndexState = 4 AND NOT Main.Fun_RuleSwitchedOff('Exr.Posting'))
               OR (OLD.IndexState IN (2, 3) AND NOT Main.Fun_RuleSwitchedOff('Exr.Entries')) THEN
                RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
            END IF;
            RETURN OLD;
        END IF;
        IF (OLD.IndexState = 4 OR NEW.IndexState = 4)
           AND to_jsonb(OLD) - 'codecash' IS DISTINCT FROM to_jsonb(NEW) - 'codecash'
           AND NOT Main.Fun_RuleSwitchedOff('Exr.Posting') THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
        IF OLD.IndexState IN (2, 3)
           AND (NEW.IndexState NOT IN (2, 3, 4) OR to_jsonb(OLD) - v_free IS DISTINCT FROM to_jsonb(NEW) - v_free)
           AND NOT Main.Fun_RuleSwitchedOff('Exr.Entries') THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;

    -- Lines and articles: the state of the document they belong to now and of the one they move to. A line's
    -- no-action mark is the marking step's, whatever the state.
    IF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'tbl_exr_detaildocument'
       AND to_jsonb(OLD) - 'stagnant' = to_jsonb(NEW) - 'stagnant' THEN
        RETURN NEW;
    END IF;
    SELECT max(h.IndexState) INTO v_state
      FROM (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo IN (OLD.RefRecNo, NEW.RefRecNo) OFFSET 0) h
     WHERE (TG_OP <> 'INSERT' AND (h.Company, h.RecNo) = (OLD.Company, OLD.RefRecNo))
        OR (TG_OP <> 'DELETE' AND (h.Company, h.RecNo) = (NEW.Company, NEW.RefRecNo));
    IF (v_state = 4 AND NOT Main.Fun_RuleSwitchedOff('Exr.Posting'))
       OR (v_state IN (2, 3) AND TG_TABLE_NAME = 'tbl_exr_detaildocument'
           AND NOT Main.Fun_RuleSwitchedOff('Exr.Entries')) THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_DocumentState() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Exr_DocumentState_Head BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Exr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_DocumentState();
CREATE OR REPLACE TRIGGER Trg_Exr_DocumentState_Line BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Exr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_DocumentState();
CREATE OR REPLACE TRIGGER Trg_Exr_DocumentState_Article
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Exr_DetailAccounting
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_DocumentState();

COMMENT ON FUNCTION Exr.Trg_DocumentState IS
    'Refuses the changes a treasury document''s state forbids, for every writer; the rules are in the file''s head. Trigger function of Trg_Exr_DocumentState_Head, _Line and _Article.';
COMMENT ON TRIGGER Trg_Exr_DocumentState_Head ON Tbl_Exr_HeadDocument IS
    'A posted, note or temporary document changes only as its state allows (Exr.Trg_DocumentState).';
COMMENT ON TRIGGER Trg_Exr_DocumentState_Line ON Tbl_Exr_DetailDocument IS
    'The lines of a posted, note or temporary document stay (Exr.Trg_DocumentState).';
COMMENT ON TRIGGER Trg_Exr_DocumentState_Article ON Tbl_Exr_DetailAccounting IS
    'The articles of a posted document stay (Exr.Trg_DocumentState).';
