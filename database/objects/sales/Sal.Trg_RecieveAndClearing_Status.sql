-- At commit, a settled shop document's status is the one its settlement's lines give it
-- (Sal.Fun_Store_SettledStatus), whatever changed the settlement in the transaction and whoever did it: a
-- settlement deleted or changed under the settlement's own switch leaves its document registered again or
-- settled as its lines say. Deferred, so that the settlement's delete may take the lines and header before
-- it registers the document again.
CREATE OR REPLACE FUNCTION Sal.Trg_RecieveAndClearing_Status()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_doc integer;
    d record;
BEGIN
    FOR v_row IN SELECT * FROM (VALUES (CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END),
                                       (CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END)) r(x)
                  WHERE r.x IS NOT NULL LOOP
        IF TG_TABLE_NAME = 'tbl_recieveandclearing' THEN
            v_doc := (v_row.x ->> 'id_storehead')::integer;
        ELSE
            SELECT s.Id_StoreHead INTO v_doc FROM Tbl_RecieveAndClearing s
             WHERE s.Company = (v_row.x ->> 'company')::integer AND s.Id = (v_row.x ->> 'id_head')::integer;
        END IF;
        SELECT h.Id, h.IndexStatus INTO d FROM Sal.Tbl_Store_HeadDocument h
         WHERE h.Company = (v_row.x ->> 'company')::integer AND h.Id = v_doc;
        IF d.IndexStatus >= 2
           AND d.IndexStatus IS DISTINCT FROM Sal.Fun_Store_SettledStatus((v_row.x ->> 'company')::integer, d.Id) THEN
            RAISE EXCEPTION '%', 'وضعیت تسویه سند با ردیف های تسویه آن یکی نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', d.Id);
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_RecieveAndClearing_Status() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_RecieveAndClearing_Status ON Tbl_RecieveAndClearing;
CREATE CONSTRAINT TRIGGER Trg_RecieveAndClearing_Status AFTER INSERT OR UPDATE OR DELETE ON Tbl_RecieveAndClearing
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveAndClearing_Status();
DROP TRIGGER IF EXISTS Trg_RecieveAndClearingDetails_Status ON Tbl_RecieveAndClearingDetails;
CREATE CONSTRAINT TRIGGER Trg_RecieveAndClearingDetails_Status AFTER INSERT OR UPDATE OR DELETE
    ON Tbl_RecieveAndClearingDetails
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveAndClearing_Status();

COMMENT ON FUNCTION Sal.Trg_RecieveAndClearing_Status IS
    'Holds a settled shop document''s status to what its settlement''s lines give it, at commit. Trigger function of Trg_RecieveAndClearing_Status and Trg_RecieveAndClearingDetails_Status.';

COMMENT ON TRIGGER Trg_RecieveAndClearing_Status ON Tbl_RecieveAndClearing IS
    'A settled shop document''s status agrees with its settlement at commit (Sal.Trg_RecieveAndClearing_Status).';

COMMENT ON TRIGGER Trg_RecieveAndClearingDetails_Status ON Tbl_RecieveAndClearingDetails IS
    'A settled shop document''s status agrees with its settlement at commit (Sal.Trg_RecieveAndClearing_Status).';
