-- A purchase invoice (kind 1169) under a contract buys only the contract's goods and services, for every
-- writer (a contract that names none bounds nothing): new rows are checked once a statement, each invoice
-- the statement adds to once; a row whose item is written, with its position; and an invoice put under
-- another contract has its rows checked when the transaction ends, when the rows the same save removes are
-- gone.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceTreatyItems()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_companies integer[];
    v_rows integer[];
    v_bad record;
BEGIN
    -- The rows to check, of invoices under a contract (most are under none, and pass here): a statement's
    -- new invoice rows, a row whose item changed, or every row of an invoice put under another contract.
    IF TG_LEVEL = 'STATEMENT' THEN
        -- (each invoice's header asked once, not once a row)
        SELECT array_agg(n.Company), array_agg(n.DRecNo) INTO v_companies, v_rows
          FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM buy_new_rows n WHERE n.DIndexDocument = 1169) k
         CROSS JOIN LATERAL (SELECT h.Company, h.IndexDocument, h.RefTreaty FROM Tbl_Clr_HeadDocument h
                              WHERE h.RecNo = k.RefRecNo OFFSET 0) h
          JOIN buy_new_rows n ON n.Company = k.Company AND n.RefRecNo = k.RefRecNo AND n.DIndexDocument = 1169
         WHERE h.Company = k.Company AND h.IndexDocument = 1169 AND h.RefTreaty IS NOT NULL;
    ELSIF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        SELECT array_agg(d.Company), array_agg(d.DRecNo) INTO v_companies, v_rows
          FROM Tbl_Clr_DetailDocument d WHERE d.Company = NEW.Company AND d.RefRecNo = NEW.RecNo;
    ELSIF EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_HeadDocument h WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
        WHERE h.Company = NEW.Company
                     AND h.IndexDocument = 1169 AND h.RefTreaty IS NOT NULL) THEN
        v_companies := ARRAY[NEW.Company];
        v_rows := ARRAY[NEW.DRecNo];
    END IF;
    IF v_rows IS NULL THEN
        RETURN NULL;
    END IF;
    -- The first of them, invoice by invoice, off a contract that names goods or services.
    SELECT r.Row, coalesce(s.ServiceCode::text, c.CodeObject::text, coalesce(r.RNService, r.RNObject)::text) AS Code
      INTO v_bad
      FROM unnest(v_companies, v_rows) k(Company, DRecNo)
      JOIN LATERAL (SELECT * FROM Tbl_Clr_DetailDocument r WHERE r.DRecNo = k.DRecNo OFFSET 0) r
          ON r.Company = k.Company
      JOIN LATERAL (SELECT * FROM Tbl_Clr_HeadDocument h WHERE h.RecNo = r.RefRecNo OFFSET 0) h
          ON h.Company = r.Company AND h.IndexDocument = 1169 AND h.RefTreaty IS NOT NULL
      LEFT JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineService s WHERE s.RecNo = r.RNService OFFSET 0) s
          ON r.KindOfService = 2 AND s.Company = r.Company
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineObject c WHERE c.RecNo = r.RNObject OFFSET 0) c
          ON r.KindOfService IS DISTINCT FROM 2 AND c.Company = r.Company
     WHERE coalesce(r.RNService, r.RNObject) IS NOT NULL
       AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty t
                     JOIN Tbl_Buy_ObjectTreaty o ON o.Company = t.Company AND o.RefRecNo = t.RecNo
                    WHERE t.Company = h.Company AND t.RefTreaty = h.RefTreaty)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty t
                         JOIN Tbl_Buy_ObjectTreaty o ON o.Company = t.Company AND o.RefRecNo = t.RecNo
                        WHERE t.Company = r.Company AND t.RefTreaty = h.RefTreaty
                          AND o.KindOfService = CASE WHEN r.KindOfService = 2 THEN 2 ELSE 1 END
                          AND o.RefObject = CASE WHEN r.KindOfService = 2 THEN r.RNService ELSE r.RNObject END)
     ORDER BY r.Company, r.RefRecNo, r.Row
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = format('کالای "%s" در قرارداد سند نیست.', v_bad.Code),
            DETAIL = coalesce(v_bad.Row, 0)::text, HINT = '0';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceTreatyItems() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Buy_InvoiceTreatyItems ON Tbl_Clr_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceTreatyItemsInsert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS buy_new_rows FOR EACH STATEMENT
    WHEN (NOT Main.Fun_SparedRowRule('Buy.InvoiceTreatyItems')) EXECUTE FUNCTION dbo.Trg_Buy_InvoiceTreatyItems();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceTreatyItemsChange AFTER UPDATE OF RNObject, RNService, KindOfService
    ON Tbl_Clr_DetailDocument FOR EACH ROW WHEN (NEW.DIndexDocument = 1169)
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceTreatyItems();
DROP TRIGGER IF EXISTS Trg_Buy_InvoiceTreatyRows ON Tbl_Clr_HeadDocument;
CREATE CONSTRAINT TRIGGER Trg_Buy_InvoiceTreatyRows AFTER UPDATE OF RefTreaty ON Tbl_Clr_HeadDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW
    WHEN (NEW.IndexDocument = 1169 AND NEW.RefTreaty IS NOT NULL AND OLD.RefTreaty IS DISTINCT FROM NEW.RefTreaty)
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceTreatyItems();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceTreatyItems IS
    'Keeps a purchase invoice under a contract to the contract''s goods and services. Trigger function of Trg_Buy_InvoiceTreatyItemsInsert, _Change and Trg_Buy_InvoiceTreatyRows.';
COMMENT ON TRIGGER Trg_Buy_InvoiceTreatyItemsInsert ON Tbl_Clr_DetailDocument IS
    'The new rows of a purchase invoice under a contract are the contract''s goods and services, once a statement (dbo.Trg_Buy_InvoiceTreatyItems).';
COMMENT ON TRIGGER Trg_Buy_InvoiceTreatyItemsChange ON Tbl_Clr_DetailDocument IS
    'A row of a purchase invoice under a contract whose item changes is one of the contract''s goods and services (dbo.Trg_Buy_InvoiceTreatyItems).';
COMMENT ON TRIGGER Trg_Buy_InvoiceTreatyRows ON Tbl_Clr_HeadDocument IS
    'A purchase invoice put under a contract buys only its goods and services (dbo.Trg_Buy_InvoiceTreatyItems).';
