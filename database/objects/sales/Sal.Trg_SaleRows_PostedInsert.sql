-- No row or factor row goes into a posted sale document (one with its accounting voucher), for every writer,
-- but by the posting's take-back ('Sal.TakeBackPosting'): checked once for a statement's new rows, their
-- headers share-locked as Sal.Fun_DocumentPosted locks them (a posting in flight waits for the writer, and
-- the writer for it). Nor into a confirmed, void or closed one but by the code that owns its moves
-- (Sal.Fun_DocumentHeld). Changes and deletes of stored rows are the row triggers' (Sal.Trg_DetailDocument_State,
-- Sal.Trg_DetailBelong_State).
CREATE OR REPLACE FUNCTION Sal.Trg_SaleRows_PostedInsert()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_doc record;
    v_posted_company integer;
    v_posted integer;
    v_held_companies integer[] := '{}';
    v_held integer[] := '{}';
    v_status integer;
    i integer;
BEGIN
    -- The statement's documents, each header found by its key and share-locked in key order: a join of the
    -- new rows to the headers was planned as a read of all the company's headers, at every save.
    FOR v_doc IN
        SELECT h.Company, h.RecNo, h.AdvertNo, h.IndexStatus
          FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM new_rows n ORDER BY n.Company, n.RefRecNo) k
         CROSS JOIN LATERAL (SELECT h.Company, h.RecNo, h.AdvertNo, h.IndexStatus FROM Sal.Tbl_HeadDocument h
                              WHERE h.RecNo = k.RefRecNo AND h.Company + 0 = k.Company FOR SHARE) h
    LOOP
        IF coalesce(v_doc.AdvertNo, 0) <> 0 AND v_posted IS NULL THEN
            v_posted_company := v_doc.Company;
            v_posted := v_doc.RecNo;
        END IF;
        IF v_doc.IndexStatus >= 2 THEN
            v_held_companies := v_held_companies || v_doc.Company;
            v_held := v_held || v_doc.RecNo;
        END IF;
    END LOOP;
    IF v_posted IS NOT NULL AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting') THEN
        SELECT to_jsonb(n) AS r INTO v_bad
          FROM new_rows n WHERE n.Company = v_posted_company AND n.RefRecNo = v_posted LIMIT 1;
        IF TG_TABLE_NAME = 'tbl_detaildocument' THEN
            RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، ردیف ' || coalesce(v_bad.r ->> 'row', '') || ' قابل تغییر نیست.'
                USING ERRCODE = 'check_violation',
                      DETAIL = format('row %s of document %s', v_bad.r ->> 'drecno', v_bad.r ->> 'refrecno');
        END IF;
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، عوامل سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('factor %s of document %s', v_bad.r ->> 'recno', v_bad.r ->> 'refrecno');
    END IF;
    -- Each document asked once, and only one past temporary, in key order.
    FOR i IN 1 .. cardinality(v_held) LOOP
        v_status := Sal.Fun_DocumentHeld(v_held_companies[i], v_held[i]);
        CONTINUE WHEN v_status IS NULL;
        SELECT to_jsonb(n) AS r INTO v_bad
          FROM new_rows n WHERE n.Company = v_held_companies[i] AND n.RefRecNo = v_held[i] LIMIT 1;
        IF TG_TABLE_NAME = 'tbl_detaildocument' THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_status)
                || '" می باشد و ردیف به آن افزوده نمی شود.'
                USING ERRCODE = 'check_violation',
                      DETAIL = format('row %s of document %s', v_bad.r ->> 'drecno', v_bad.r ->> 'refrecno');
        END IF;
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_status) || '" می باشد و عوامل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('factor %s of document %s', v_bad.r ->> 'recno', v_bad.r ->> 'refrecno');
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_SaleRows_PostedInsert() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_PostedInsert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_SaleRows_PostedInsert();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_PostedInsert AFTER INSERT ON Sal.Tbl_DetailBelong
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_SaleRows_PostedInsert();
CREATE OR REPLACE TRIGGER Trg_DetailQtyBelong_PostedInsert AFTER INSERT ON Sal.Tbl_DetailQtyBelong
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_SaleRows_PostedInsert();

COMMENT ON FUNCTION Sal.Trg_SaleRows_PostedInsert IS
    'Refuses rows and factor rows inserted into posted, confirmed, void or closed sale documents, once per statement. Trigger function of the PostedInsert triggers on Sal.Tbl_DetailDocument, Sal.Tbl_DetailBelong and Sal.Tbl_DetailQtyBelong.';
COMMENT ON TRIGGER Trg_DetailDocument_PostedInsert ON Sal.Tbl_DetailDocument IS
    'No row goes into a posted document but by the take-back, nor into a confirmed one (Sal.Trg_SaleRows_PostedInsert).';
COMMENT ON TRIGGER Trg_DetailBelong_PostedInsert ON Sal.Tbl_DetailBelong IS
    'No amount factor goes into a posted document but by the take-back, nor into a confirmed one (Sal.Trg_SaleRows_PostedInsert).';
COMMENT ON TRIGGER Trg_DetailQtyBelong_PostedInsert ON Sal.Tbl_DetailQtyBelong IS
    'No quantity factor goes into a posted document but by the take-back, nor into a confirmed one (Sal.Trg_SaleRows_PostedInsert).';
