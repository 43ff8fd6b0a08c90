-- The rows and factor rows of a shop document change for no writer while the document is held
-- (Sal.Fun_StoreDocumentHeld): settled, sent to sales or spent as a return invoice's credit. The header is
-- read FOR SHARE, so that a settlement taking it waits for this change or this change for the settlement.
CREATE OR REPLACE FUNCTION Sal.Trg_Store_DetailDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_heads integer[];
    v_head integer;
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_held text;
BEGIN
    IF TG_TABLE_NAME = 'tbl_store_detaildocument' THEN
        v_heads := ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.Id_Tbl_Store_HeadDocument END,
                         CASE WHEN TG_OP <> 'DELETE' THEN NEW.Id_Tbl_Store_HeadDocument END];
    ELSE
        v_heads := ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.Id_Head END, CASE WHEN TG_OP <> 'DELETE' THEN NEW.Id_Head END];
    END IF;
    FOREACH v_head IN ARRAY v_heads LOOP
        CONTINUE WHEN v_head IS NULL;
        PERFORM 1 FROM Sal.Tbl_Store_HeadDocument h WHERE h.Company = v_company AND h.Id = v_head FOR SHARE;
        v_held := Sal.Fun_StoreDocumentHeld(v_company, v_head);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', v_head);
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Store_DetailDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Store_DetailDocument_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_Store_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_DetailDocument_State();
CREATE OR REPLACE TRIGGER Trg_Store_DetailBelong_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_Store_DetailBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_DetailDocument_State();

COMMENT ON FUNCTION Sal.Trg_Store_DetailDocument_State IS
    'Holds the rows and factor rows of a held shop document for every writer. Trigger function of Trg_Store_DetailDocument_State and Trg_Store_DetailBelong_State.';

COMMENT ON TRIGGER Trg_Store_DetailDocument_State ON Sal.Tbl_Store_DetailDocument IS
    'Holds the rows of a held shop document for every writer (Sal.Trg_Store_DetailDocument_State).';

COMMENT ON TRIGGER Trg_Store_DetailBelong_State ON Sal.Tbl_Store_DetailBelong IS
    'Holds the factor rows of a held shop document for every writer (Sal.Trg_Store_DetailDocument_State).';
