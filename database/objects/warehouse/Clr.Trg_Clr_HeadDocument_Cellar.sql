-- A document's warehouse must exist, and is held for the saving transaction (FOR KEY SHARE, as a foreign
-- key would hold it), so that deleting it waits for the save and is then refused by its use check. Goods
-- requests (1163) name a person there, not a warehouse.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_HeadDocument_Cellar()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.RNCellar IS NOT NULL AND NEW.IndexDocument <> 1163 THEN
        PERFORM 1 FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = NEW.RNCellar AND c.Company + 0 = NEW.Company
           FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'انبار سند موجود نمی باشد' USING ERRCODE = 'foreign_key_violation',
                DETAIL = format('warehouse %s of company %s', NEW.RNCellar, NEW.Company);
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_HeadDocument_Cellar() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_HeadDocument_Cellar
    BEFORE INSERT OR UPDATE OF RNCellar, IndexDocument ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_HeadDocument_Cellar();

COMMENT ON FUNCTION Clr.Trg_Clr_HeadDocument_Cellar IS
    'Holds a warehouse document''s warehouse for the saving transaction. Trigger function of Trg_Clr_HeadDocument_Cellar.';
COMMENT ON TRIGGER Trg_Clr_HeadDocument_Cellar ON Tbl_Clr_HeadDocument IS
    'A document''s warehouse exists and is held while the document is saved (Clr.Trg_Clr_HeadDocument_Cellar).';
