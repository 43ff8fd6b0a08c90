-- A settled shop document's settlement header stays as it settled the document, for every writer, the
-- installation role's direct statements too: no other settlement is made for it, nothing of it changes
-- (the time of the last change aside), and it is deleted only by the settlement's delete
-- ('Sal.StoreSettle', right 3099), which registers the document again.
CREATE OR REPLACE FUNCTION Sal.Trg_RecieveAndClearing_Held()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_changed text[];
    v_old smallint;
    v_new smallint;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        SELECT coalesce(array_agg(n.key), '{}') INTO v_changed
          FROM jsonb_each(to_jsonb(NEW)) n JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
         WHERE n.value IS DISTINCT FROM o.value;
        IF v_changed <@ ARRAY['modifydate'] THEN
            RETURN NEW;
        END IF;
    END IF;
    -- The document's row held FOR SHARE to the commit, as the lines' rule holds it: a confirmation at the
    -- same moment waits for this writer, or goes first and is seen.
    IF TG_OP <> 'INSERT' THEN
        SELECT d.IndexStatus INTO v_old FROM Sal.Tbl_Store_HeadDocument d
         WHERE d.Company = OLD.Company AND d.Id = OLD.Id_StoreHead FOR SHARE;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        SELECT d.IndexStatus INTO v_new FROM Sal.Tbl_Store_HeadDocument d
         WHERE d.Company = NEW.Company AND d.Id = NEW.Id_StoreHead FOR SHARE;
    END IF;
    IF (v_old >= 2 AND NOT (TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Sal.StoreSettle'))) OR v_new >= 2 THEN
        RAISE EXCEPTION '%', 'سند تسویه شده و قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('settlement %s', coalesce(OLD.Id, NEW.Id));
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_RecieveAndClearing_Held() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_RecieveAndClearing_Held BEFORE INSERT OR UPDATE OR DELETE ON Tbl_RecieveAndClearing
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_RecieveAndClearing_Held();

COMMENT ON FUNCTION Sal.Trg_RecieveAndClearing_Held IS
    'Holds the settlement header of a settled shop document for every writer. Trigger function of Trg_RecieveAndClearing_Held.';

COMMENT ON TRIGGER Trg_RecieveAndClearing_Held ON Tbl_RecieveAndClearing IS
    'Holds the settlement header of a settled shop document (Sal.Trg_RecieveAndClearing_Held).';
