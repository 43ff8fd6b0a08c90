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
BEGIN
    PERFORM 1 FROM Sal.Tbl_HeadDocument h
     WHERE (h.Company, h.RecNo) IN (SELECT n.Company, n.RefRecNo FROM new_rows n)
     ORDER BY h.Company, h.RecNo FOR SHARE;
    SELECT to_jsonb(n) AS r INTO v_bad
      FROM new_rows n JOIN Sal.Tbl_HeadDocument h ON h.Company = n.Company AND h.RecNo = n.RefRecNo
     WHERE coalesce(h.AdvertNo, 0) <> 0 LIMIT 1;
    IF FOUND AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting') THEN
        IF TG_TABLE_NAME = 'tbl_detaildocument' THEN
            RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، ردیف ' || coalesce(v_bad.r ->> 'row', '') || ' قابل تغییر نیست.'
                USING ERRCODE = 'check_violation',
                      DETAIL = format('row %s of document %s', v_bad.r ->> 'drecno', v_bad.r ->> 'refrecno');
        END IF;
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، عوامل سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('factor %s of document %s', v_bad.r ->> 'recno', v_bad.r ->> 'refrecno');
    END IF;
    -- Each document asked once, and only one past temporary (the fence keeps the call from being pushed
    -- down to every new row).
    SELECT d.Company, d.RecNo, d.Status INTO v_doc
      FROM (SELECT DISTINCT h.Company, h.RecNo, h.IndexStatus AS Status
              FROM new_rows n JOIN Sal.Tbl_HeadDocument h ON h.Company = n.Company AND h.RecNo = n.RefRecNo
             WHERE h.IndexStatus >= 2 OFFSET 0) d
     WHERE Sal.Fun_DocumentHeld(d.Company, d.RecNo) IS NOT NULL
     ORDER BY d.Company, d.RecNo LIMIT 1;
    IF FOUND THEN
        SELECT to_jsonb(n) AS r, v_doc.Status AS Status INTO v_bad
          FROM new_rows n WHERE n.Company = v_doc.Company AND n.RefRecNo = v_doc.RecNo LIMIT 1;
        IF TG_TABLE_NAME = 'tbl_detaildocument' THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_bad.Status)
                || '" می باشد و ردیف به آن افزوده نمی شود.'
                USING ERRCODE = 'check_violation',
                      DETAIL = format('row %s of document %s', v_bad.r ->> 'drecno', v_bad.r ->> 'refrecno');
        END IF;
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_bad.Status) || '" می باشد و عوامل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('factor %s of document %s', v_bad.r ->> 'recno', v_bad.r ->> 'refrecno');
    END IF;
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
