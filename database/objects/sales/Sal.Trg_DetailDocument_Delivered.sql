-- A sale row delivered by a warehouse row that is past temporary (confirmed, priced or posted, or on a note
-- past temporary) stays delivered, for every writer, the installation role's direct statements too: it does
-- not go back below confirmed, is not deleted (but by a step that clears confirmed documents,
-- 'Sal.DeleteConfirmed') and keeps its item, kind, unit, quantities and warehouse. The warehouse row itself
-- is held by the warehouse's state rules; a temporary one is taken back first (dbo.SP_Clr_DeleteDocCellarInSal).
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_Delivered()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_note record;
BEGIN
    IF TG_OP = 'UPDATE'
       AND NOT (coalesce(OLD.DIndexStatus, 0) >= 2 AND coalesce(NEW.DIndexStatus, 0) < 2)
       AND (OLD.Company, OLD.DRecNo, OLD.KindOfService, OLD.RNObject, OLD.RNScruple, OLD.Qty, OLD.PriQty,
            OLD.ForQty, OLD.RNCellar)
           IS NOT DISTINCT FROM
           (NEW.Company, NEW.DRecNo, NEW.KindOfService, NEW.RNObject, NEW.RNScruple, NEW.Qty, NEW.PriQty,
            NEW.ForQty, NEW.RNCellar) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') THEN
        RETURN OLD;
    END IF;
    -- A sale row's key is one in its company, whatever its document's kind.
    SELECT n.DocumentNo, c.NameCellar INTO v_note
      FROM Tbl_Clr_DetailDocument w
      JOIN LATERAL (SELECT * FROM Tbl_Clr_HeadDocument n WHERE n.RecNo = w.RefRecNo OFFSET 0) n
          ON n.Company = w.Company
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = n.RNCellar OFFSET 0) c
          ON c.Company = n.Company
     WHERE w.Company = OLD.Company AND w.RecNoAdvert = OLD.DRecNo AND w.IndexAdvert BETWEEN 3000 AND 3999
       AND w.RecNoAdvert > 0 AND (w.DIndexState >= 2 OR n.IndexState >= 2)
     ORDER BY n.RecNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' با حواله شماره ' || v_note.DocumentNo
            || ' انبار "' || coalesce(v_note.NameCellar, '') || '" تحویل شده و حواله آن تایید شده است؛'
            || ' تحویل آن برگشت نمی شود.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_Delivered() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_Delivered BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailDocument_Delivered();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_Delivered IS
    'Holds a sale row delivered by a confirmed warehouse row: no going back below confirmed, no delete, no change of what was delivered. Trigger function of Trg_DetailDocument_Delivered.';
COMMENT ON TRIGGER Trg_DetailDocument_Delivered ON Sal.Tbl_DetailDocument IS
    'A sale row whose delivery is confirmed in the warehouse is not un-delivered (Sal.Trg_DetailDocument_Delivered).';
