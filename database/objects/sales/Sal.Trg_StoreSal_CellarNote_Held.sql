-- A warehouse note an older shop sale's payment or return issued stays what the sale delivered or took back,
-- for every writer: it is not deleted, its kind and warehouse stay, and its rows are neither added, deleted
-- nor changed in item, unit or quantity (the warehouse's own steps, confirmation and pricing, go on). The
-- note's rows are written before the sale records it, so its own issue passes. A header is checked a row at
-- a time, the rows once a statement and each of their headers once (a 500-row document's save or delete
-- would otherwise look its note up for each row).
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_CellarNote_Held()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_note integer;
BEGIN
    IF TG_LEVEL = 'STATEMENT' THEN
        IF TG_OP = 'INSERT' THEN
            SELECT min(n.RefRecNo) INTO v_note FROM (SELECT DISTINCT t.Company, t.RefRecNo FROM Sal_Note_New t) n
             WHERE EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                                  WHERE c.RefCellarDocument = n.RefRecNo OFFSET 0) c
                            WHERE c.Company = n.Company);
        ELSIF TG_OP = 'DELETE' THEN
            SELECT min(o.RefRecNo) INTO v_note FROM (SELECT DISTINCT t.Company, t.RefRecNo FROM Sal_Note_Old t) o
             WHERE EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                                  WHERE c.RefCellarDocument = o.RefRecNo OFFSET 0) c
                            WHERE c.Company = o.Company);
        ELSIF Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
            -- the posting's marking of states and references changes none of what a note keeps
            RETURN NULL;
        ELSE
            -- A row whose item, unit, quantities, note or company changed: old and new rows pair in the
            -- order the statement changed them, which both transition tables keep. Only a statement that
            -- touches a note at all (each of its rows' notes looked up by key) pairs them, by a plan made for
            -- its rows (one kept from a statement of one row would walk one table once per row of the other).
            IF NOT EXISTS (SELECT 1 FROM Sal_Note_Old o
                            WHERE EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                                                 WHERE c.RefCellarDocument = o.RefRecNo OFFSET 0) c
                                           WHERE c.Company = o.Company))
               AND NOT EXISTS (SELECT 1 FROM Sal_Note_New n
                                WHERE EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                                                     WHERE c.RefCellarDocument = n.RefRecNo OFFSET 0) c
                                               WHERE c.Company = n.Company)) THEN
                RETURN NULL;
            END IF;
            EXECUTE $q$
                WITH o AS (SELECT t.*, row_number() OVER () AS i FROM Sal_Note_Old t),
                n AS (SELECT t.*, row_number() OVER () AS i FROM Sal_Note_New t)
                SELECT min(x.RefRecNo)
                  FROM o JOIN n ON n.i = o.i
                 CROSS JOIN LATERAL (VALUES (o.Company, o.RefRecNo), (n.Company, n.RefRecNo)) x(Company, RefRecNo)
                 WHERE (n.RNObject, n.RNScruple, n.Value, n.PriValue, n.RefRecNo, n.Company)
                       IS DISTINCT FROM (o.RNObject, o.RNScruple, o.Value, o.PriValue, o.RefRecNo, o.Company)
                   AND EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                                      WHERE c.RefCellarDocument = x.RefRecNo OFFSET 0) c
                                WHERE c.Company = x.Company) $q$
              INTO v_note;
        END IF;
        IF v_note IS NOT NULL THEN
            RAISE EXCEPTION '%', 'این سند انبار برای فروش فروشگاهی صادر شده است و قابل تغییر یا حذف نمی باشد.'
                USING ERRCODE = 'check_violation', DETAIL = format('warehouse document %s', v_note);
        END IF;
        RETURN NULL;
    END IF;
    -- A header (updated or deleted).
    v_row := OLD;
    v_note := v_row.RecNo;
    IF TG_OP = 'UPDATE' AND (NEW.IndexDocument, NEW.RNCellar, NEW.Company, NEW.RecNo)
                            IS NOT DISTINCT FROM (OLD.IndexDocument, OLD.RNCellar, OLD.Company, OLD.RecNo) THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_StoreSal_CellarDocument c
                                      WHERE c.RefCellarDocument = v_note OFFSET 0) c
                WHERE c.Company = v_row.Company) THEN
        RAISE EXCEPTION '%', 'این سند انبار برای فروش فروشگاهی صادر شده است و قابل تغییر یا حذف نمی باشد.'
            USING ERRCODE = 'check_violation', DETAIL = format('warehouse document %s', v_note);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_CellarNote_Held() FROM PUBLIC;

-- A header's update calls the function only when it moves the note (its condition, tested without a call
-- for each header a state change of many documents, as pricing's, touches).
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_Held BEFORE UPDATE ON Tbl_Clr_HeadDocument FOR EACH ROW
    WHEN ((NEW.IndexDocument, NEW.RNCellar, NEW.Company, NEW.RecNo)
          IS DISTINCT FROM (OLD.IndexDocument, OLD.RNCellar, OLD.Company, OLD.RecNo))
    EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_HeldGone BEFORE DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();
DROP TRIGGER IF EXISTS Trg_StoreSal_CellarNote_Held ON Tbl_Clr_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_HeldInsert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Sal_Note_New FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Sal.CellarNoteHeld'))
    EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_HeldUpdate AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Sal_Note_Old NEW TABLE AS Sal_Note_New
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_HeldDelete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Sal_Note_Old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();

COMMENT ON FUNCTION Sal.Trg_StoreSal_CellarNote_Held IS
    'Keeps the warehouse notes of older shop sales as they were issued, for every writer. Trigger function of Trg_StoreSal_CellarNote_Held.';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_Held ON Tbl_Clr_HeadDocument IS
    'An older shop sale''s warehouse note is not moved to another kind or warehouse (Sal.Trg_StoreSal_CellarNote_Held).';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_HeldGone ON Tbl_Clr_HeadDocument IS
    'An older shop sale''s warehouse note is not deleted (Sal.Trg_StoreSal_CellarNote_Held).';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_HeldInsert ON Tbl_Clr_DetailDocument IS
    'No row is added to an older shop sale''s warehouse note (Sal.Trg_StoreSal_CellarNote_Held).';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_HeldUpdate ON Tbl_Clr_DetailDocument IS
    'An older shop sale''s warehouse note keeps its rows'' items and quantities (Sal.Trg_StoreSal_CellarNote_Held).';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_HeldDelete ON Tbl_Clr_DetailDocument IS
    'An older shop sale''s warehouse note keeps its rows (Sal.Trg_StoreSal_CellarNote_Held).';
