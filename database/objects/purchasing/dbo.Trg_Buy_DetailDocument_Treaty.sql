-- A service purchase based on a purchase contract buys only the contract's services, for every writer
-- (a contract that names no service bounds nothing).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_Treaty()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_treaty integer;
    v_doc integer;
    v_row integer;
    v_service integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_buy_headdocument' THEN
        IF NEW.TypeBase IS DISTINCT FROM 1 OR NEW.RefDocument IS NULL THEN
            RETURN NULL;
        END IF;
        v_treaty := NEW.RefDocument;
        v_doc := NEW.RecNo;
    ELSE
        v_doc := NEW.RefRecNo;
        v_row := NEW.DRecNo;
        SELECT h.RefDocument INTO v_treaty FROM (SELECT * FROM Tbl_Buy_HeadDocument h
                                                         WHERE h.RecNo = v_doc OFFSET 0) h
         WHERE h.Company = NEW.Company AND h.TypeBase = 1;
        IF v_treaty IS NULL THEN
            RETURN NULL;
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty t
                     JOIN Tbl_Buy_ObjectTreaty o ON o.Company = t.Company AND o.RefRecNo = t.RecNo
                    WHERE t.Company = NEW.Company AND t.RefTreaty = v_treaty AND o.KindOfService = 2) THEN
        RETURN NULL;
    END IF;
    SELECT d.RNService INTO v_service FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = NEW.Company
       AND d.RefRecNo = v_doc AND (v_row IS NULL OR d.DRecNo = v_row)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty t
                         JOIN Tbl_Buy_ObjectTreaty o ON o.Company = t.Company AND o.RefRecNo = t.RecNo
                        WHERE t.Company = d.Company AND t.RefTreaty = v_treaty AND o.KindOfService = 2
                          AND o.RefObject = d.RNService)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'خدمت "%" در قرارداد مبنای سند نیست.',
            coalesce((SELECT s.ServiceCode FROM (SELECT * FROM Sal.Tbl_DefineService s
                                                         WHERE s.RecNo = v_service OFFSET 0) s
                       WHERE s.Company = NEW.Company), v_service::text)
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_Treaty() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailDocument_Treaty AFTER INSERT OR UPDATE OF RNService ON dbo.Tbl_Buy_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_Treaty();
CREATE OR REPLACE TRIGGER Trg_Buy_HeadDocument_Treaty AFTER UPDATE OF TypeBase, RefDocument ON dbo.Tbl_Buy_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_Treaty();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_Treaty IS
    'Keeps a contract''s service purchases to its services. Trigger function of Trg_Buy_DetailDocument_Treaty and Trg_Buy_HeadDocument_Treaty.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_Treaty ON dbo.Tbl_Buy_DetailDocument IS
    'A row of a contract''s service purchase is one of its services (dbo.Trg_Buy_DetailDocument_Treaty).';
COMMENT ON TRIGGER Trg_Buy_HeadDocument_Treaty ON dbo.Tbl_Buy_HeadDocument IS
    'A document put under a contract buys its services only (dbo.Trg_Buy_DetailDocument_Treaty).';
