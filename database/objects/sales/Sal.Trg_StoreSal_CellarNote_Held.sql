-- A warehouse note an older shop sale's payment or return issued stays what the sale delivered or took back,
-- for every writer: it is not deleted, its kind and warehouse stay, and its rows are neither added, deleted
-- nor changed in item, unit or quantity (the warehouse's own steps, confirmation and pricing, go on). The
-- note's rows are written before the sale records it, so its own issue passes.
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_CellarNote_Held()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record := CASE WHEN TG_OP = 'INSERT' THEN NEW ELSE OLD END;
    v_note integer;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        v_note := v_row.RecNo;
        IF TG_OP = 'UPDATE' AND (NEW.IndexDocument, NEW.RNCellar, NEW.Company, NEW.RecNo)
                                IS NOT DISTINCT FROM (OLD.IndexDocument, OLD.RNCellar, OLD.Company, OLD.RecNo) THEN
            RETURN NEW;
        END IF;
    ELSE
        v_note := v_row.RefRecNo;
        IF TG_OP = 'UPDATE' AND (NEW.RNObject, NEW.RNScruple, NEW.Value, NEW.PriValue, NEW.RefRecNo, NEW.Company)
                                IS NOT DISTINCT FROM (OLD.RNObject, OLD.RNScruple, OLD.Value, OLD.PriValue, OLD.RefRecNo,
                                                      OLD.Company) THEN
            RETURN NEW;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_CellarDocument c
                WHERE c.Company = v_row.Company AND c.RefCellarDocument = v_note) THEN
        RAISE EXCEPTION '%', 'این سند انبار برای فروش فروشگاهی صادر شده است و قابل تغییر یا حذف نمی باشد.'
            USING ERRCODE = 'check_violation', DETAIL = format('warehouse document %s', v_note);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_CellarNote_Held() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_Held BEFORE UPDATE OR DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();
CREATE OR REPLACE TRIGGER Trg_StoreSal_CellarNote_Held BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_CellarNote_Held();

COMMENT ON FUNCTION Sal.Trg_StoreSal_CellarNote_Held IS
    'Keeps the warehouse notes of older shop sales as they were issued, for every writer. Trigger function of Trg_StoreSal_CellarNote_Held.';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_Held ON Tbl_Clr_HeadDocument IS
    'An older shop sale''s warehouse note is not deleted nor moved (Sal.Trg_StoreSal_CellarNote_Held).';
COMMENT ON TRIGGER Trg_StoreSal_CellarNote_Held ON Tbl_Clr_DetailDocument IS
    'An older shop sale''s warehouse note keeps its rows (Sal.Trg_StoreSal_CellarNote_Held).';
