-- A declaration of adjusted purchase prices is written while temporary (1) only, whoever writes: once
-- confirmed (2) or void (3) its header (but for its status and confirmer) and its rows stay as they are
-- (rows are added only by the transaction that writes it whole) and it is not deleted. Its status moves by the steps: confirm (1 to 2) and void (1 or 2 to 3), and back to 1
-- only through Clr.SP_SetBuyDeclarationStatus, which switches the rule 'Clr.BuyDeclarationBack' on.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_BuyDeclarationRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_status smallint;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headobjectbuydeclaration' THEN
        IF TG_OP = 'INSERT' THEN
            RETURN NEW;
        END IF;
        IF OLD.IndexStatus <> 1 AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - 'indexstatus' - 'seconderid')
                                                          <> (to_jsonb(OLD) - 'indexstatus' - 'seconderid')) THEN
            RAISE EXCEPTION '%', CASE WHEN TG_OP = 'DELETE' THEN 'فقط سند موقت قابل حذف است.'
                                      ELSE 'فقط سند موقت قابل تغییر است.' END USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'DELETE' THEN
            RETURN OLD;
        END IF;
        PERFORM Clr.SP_RequireStateStep(OLD.IndexStatus, NEW.IndexStatus, ARRAY[1, 2, 1, 3, 2, 3], ARRAY[2, 1, 3, 1],
                                        'Clr.BuyDeclarationBack');
        RETURN NEW;
    END IF;
    -- Rows: those of a declaration that is no longer temporary stay, and none moves into one.
    IF TG_OP <> 'INSERT' THEN
        SELECT h.IndexStatus INTO v_status FROM (SELECT h.xmin, h.* FROM Tbl_Clr_HeadObjectBuyDeclaration h
                                                         WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
         WHERE h.Company = OLD.Company;
        IF v_status <> 1 THEN
            RAISE EXCEPTION 'فقط سند موقت قابل تغییر است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        -- A declaration written whole by one transaction takes its rows in any status.
        SELECT CASE WHEN TG_OP = 'INSERT' AND h.xmin = xid(pg_current_xact_id()) THEN 1 ELSE h.IndexStatus END
          INTO v_status FROM (SELECT h.xmin, h.* FROM Tbl_Clr_HeadObjectBuyDeclaration h
                                      WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
         WHERE h.Company = NEW.Company;
        IF v_status <> 1 THEN
            RAISE EXCEPTION 'فقط سند موقت قابل تغییر است.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_BuyDeclarationRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_BuyDeclarationRules ON Tbl_Clr_HeadObjectBuyDeclaration;
CREATE TRIGGER Trg_Clr_BuyDeclarationRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_HeadObjectBuyDeclaration
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_BuyDeclarationRules();
DROP TRIGGER IF EXISTS Trg_Clr_BuyDeclarationRules ON Tbl_Clr_DetailObjectBuyDeclaration;
CREATE TRIGGER Trg_Clr_BuyDeclarationRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailObjectBuyDeclaration
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_BuyDeclarationRules();

COMMENT ON FUNCTION Clr.Trg_Clr_BuyDeclarationRules IS
    'Keeps confirmed and void declarations of adjusted purchase prices as they are and their status to its steps. Trigger of both declaration tables.';
COMMENT ON TRIGGER Trg_Clr_BuyDeclarationRules ON Tbl_Clr_HeadObjectBuyDeclaration IS
    'A declaration is changed and deleted only while temporary; its status moves by its steps.';
COMMENT ON TRIGGER Trg_Clr_BuyDeclarationRules ON Tbl_Clr_DetailObjectBuyDeclaration IS
    'The rows of a declaration change only while it is temporary.';
