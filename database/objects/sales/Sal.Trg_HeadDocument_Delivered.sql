-- A sale document with a warehouse note past temporary (confirmed, priced or posted, or holding such a
-- row) that it issued (RefSale) stays delivered, for every writer, the installation role's direct
-- statements too: its status does not go back below confirmed, its delivery marks (IndexSell 3,
-- IndexDeliveryStatus 2) are not cleared, and it is not deleted (but by a step that clears confirmed
-- documents, 'Sal.DeleteConfirmed').
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_Delivered()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_note record;
BEGIN
    -- A mark never set (NULL) is not cleared: such a header's other columns stay free.
    IF TG_OP = 'UPDATE'
       AND NOT (coalesce(OLD.IndexStatus, 0) >= 2 AND coalesce(NEW.IndexStatus, 0) < 2)
       AND NOT (coalesce(OLD.IndexSell, 0) = 3 AND NEW.IndexSell IS DISTINCT FROM 3)
       AND NOT (coalesce(OLD.IndexDeliveryStatus, 0) = 2 AND NEW.IndexDeliveryStatus IS DISTINCT FROM 2)
       AND OLD.Company IS NOT DISTINCT FROM NEW.Company AND OLD.RecNo IS NOT DISTINCT FROM NEW.RecNo THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') THEN
        RETURN OLD;
    END IF;
    SELECT n.DocumentNo, c.NameCellar INTO v_note
      FROM Tbl_Clr_HeadDocument n
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = n.RNCellar OFFSET 0) c
          ON c.Company = n.Company
     WHERE n.Company = OLD.Company AND n.RefSale = OLD.RecNo
       AND (n.IndexState >= 2 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument r
                                          WHERE r.Company = n.Company AND r.RefRecNo = n.RecNo AND r.DIndexState >= 2))
     ORDER BY n.RecNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'حواله شماره ' || v_note.DocumentNo || ' انبار "' || coalesce(v_note.NameCellar, '')
            || '" این سند تایید شده است؛ تحویل سند برگشت نمی شود.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_Delivered() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_Delivered BEFORE DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_Delivered();
-- An update fires it only when it would undo a delivery (the function's own first test).
CREATE OR REPLACE TRIGGER Trg_HeadDocument_DeliveredUpdate BEFORE UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((NOT (coalesce(OLD.IndexStatus, 0) >= 2 AND coalesce(NEW.IndexStatus, 0) < 2)
           AND NOT (coalesce(OLD.IndexSell, 0) = 3 AND NEW.IndexSell IS DISTINCT FROM 3)
           AND NOT (coalesce(OLD.IndexDeliveryStatus, 0) = 2 AND NEW.IndexDeliveryStatus IS DISTINCT FROM 2)
           AND OLD.Company IS NOT DISTINCT FROM NEW.Company AND OLD.RecNo IS NOT DISTINCT FROM NEW.RecNo) IS NOT TRUE)
    EXECUTE FUNCTION Sal.Trg_HeadDocument_Delivered();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_Delivered IS
    'Holds a sale document whose delivery note is confirmed in the warehouse: no going back below confirmed, no clearing of its delivery marks, no delete. Trigger function of Trg_HeadDocument_Delivered.';
COMMENT ON TRIGGER Trg_HeadDocument_Delivered ON Sal.Tbl_HeadDocument IS
    'A sale document whose delivery is confirmed in the warehouse is not un-delivered (Sal.Trg_HeadDocument_Delivered).';
COMMENT ON TRIGGER Trg_HeadDocument_DeliveredUpdate ON Sal.Tbl_HeadDocument IS
    'An update that would take a sale document below confirmed or clear its delivery marks is refused while its delivery is confirmed in the warehouse (Sal.Trg_HeadDocument_Delivered).';
