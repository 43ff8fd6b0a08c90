-- A registered shop document's row priced from a declaration keeps to it, for every writer: the declaration
-- row it names is a confirmed row of a confirmed shop declaration for the row's item, and its price is the
-- declared one unless the declaration lets the price be changed (IndexTypePrice 2). A row naming no
-- declaration carries the price typed for it; a pending document's rows are not held (the save checks none
-- of them). Checked when a row of a registered document is written or its item, price or declaration
-- changes, and for every row when a pending document is registered (the save writes the header first).
CREATE OR REPLACE FUNCTION Sal.Trg_Store_DetailDocument_Price()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    p record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_store_headdocument' THEN
        IF NOT (OLD.IndexStatus = 0 AND NEW.IndexStatus >= 1) THEN
            RETURN NEW;
        END IF;
        FOR r IN SELECT d.* FROM Sal.Tbl_Store_DetailDocument d
                  WHERE d.Company = NEW.Company AND d.Id_Tbl_Store_HeadDocument = NEW.Id AND d.DRecNo_SalePrice IS NOT NULL LOOP
            PERFORM Sal.SP_Store_CheckDeclaredPrice(r.Company, r.Row, r.DRecNo_SalePrice, r.KindOfService,
                                                     r.RecNo_Object, r.Rate);
        END LOOP;
        RETURN NEW;
    END IF;
    IF NEW.DRecNo_SalePrice IS NULL
       OR (TG_OP = 'UPDATE' AND (NEW.DRecNo_SalePrice, NEW.Rate, NEW.RecNo_Object, NEW.KindOfService)
                                IS NOT DISTINCT FROM (OLD.DRecNo_SalePrice, OLD.Rate, OLD.RecNo_Object, OLD.KindOfService))
       OR coalesce((SELECT h.IndexStatus FROM Sal.Tbl_Store_HeadDocument h
                     WHERE h.Company = NEW.Company AND h.Id = NEW.Id_Tbl_Store_HeadDocument), 0) = 0 THEN
        RETURN NEW;
    END IF;
    PERFORM Sal.SP_Store_CheckDeclaredPrice(NEW.Company, NEW.Row, NEW.DRecNo_SalePrice, NEW.KindOfService,
                                             NEW.RecNo_Object, NEW.Rate);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Store_DetailDocument_Price() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Store_DetailDocument_Price BEFORE INSERT OR UPDATE ON Sal.Tbl_Store_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_DetailDocument_Price();
CREATE OR REPLACE TRIGGER Trg_Store_HeadDocument_Price AFTER UPDATE OF IndexStatus ON Sal.Tbl_Store_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_DetailDocument_Price();

COMMENT ON FUNCTION Sal.Trg_Store_DetailDocument_Price IS
    'Holds a registered shop row priced from a declaration to a confirmed declaration row and its price. Trigger function of Trg_Store_DetailDocument_Price and Trg_Store_HeadDocument_Price.';

COMMENT ON TRIGGER Trg_Store_DetailDocument_Price ON Sal.Tbl_Store_DetailDocument IS
    'A registered shop row priced from a declaration keeps to a confirmed row and its price (Sal.Trg_Store_DetailDocument_Price).';
COMMENT ON TRIGGER Trg_Store_HeadDocument_Price ON Sal.Tbl_Store_HeadDocument IS
    'A shop document registered holds its rows priced from declarations (Sal.Trg_Store_DetailDocument_Price).';
