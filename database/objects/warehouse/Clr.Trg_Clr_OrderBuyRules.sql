-- Purchase requests (1165) and orders (1166), whoever writes: once a document is past temporary its header
-- keeps what was issued (but for the confirmation's state, date, confirmer and version), it has no line
-- added (but by the transaction that writes it whole) or deleted, and its lines keep all but their state,
-- confirmed quantity and description. States, of the header and of a line, move by the steps: confirm
-- (1 to 2), cancel (1 or 2 to 3), confirm a cancelled one (3 to 2), close (2 to 4); back (2 or 3 to 1,
-- 4 to 2) only through Clr.SP_ConfirmOrderBuy and Clr.SP_CloseOrderBuy, which switch the rule
-- 'Clr.OrderBuyBack' on. A line a later document took (an order line, a warehouse row) keeps its
-- confirmed quantity and state, but for being closed and reopened.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_OrderBuyRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_status integer;
    v_confirming text[] := ARRAY['dindexstatus', 'qty', 'priqty', 'forqty', 'des'];
BEGIN
    IF TG_TABLE_NAME = 'tbl_headorderbuy' THEN
        v_kind := CASE WHEN TG_OP = 'DELETE' THEN OLD.IndexDocument ELSE NEW.IndexDocument END;
        IF (TG_OP = 'DELETE' AND OLD.IndexStatus <> 1)
           OR (TG_OP = 'UPDATE' AND OLD.IndexStatus <> 1
               AND (to_jsonb(NEW) - ARRAY['indexstatus', 'confdate', 'refseconder', 'version', 'modifyuser', 'modifydate'])
                   <> (to_jsonb(OLD) - ARRAY['indexstatus', 'confdate', 'refseconder', 'version', 'modifyuser', 'modifydate'])) THEN
            RAISE EXCEPTION '%', CASE WHEN v_kind = 1165 THEN 'درخواست در وضعیت تایید می باشد.'
                                      ELSE 'سفارش در وضعیت تایید می باشد.' END USING ERRCODE = 'check_violation';
        END IF;
        IF TG_OP = 'UPDATE' THEN
            PERFORM Clr.SP_RequireStateStep(OLD.IndexStatus, NEW.IndexStatus, ARRAY[1, 2, 1, 3, 2, 3, 3, 2, 2, 4],
                                            ARRAY[2, 1, 3, 1, 4, 2], 'Clr.OrderBuyBack');
        END IF;
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;

    -- Lines: of a document past temporary, only what its confirmation writes changes.
    IF TG_OP <> 'INSERT' THEN
        SELECT h.IndexStatus INTO v_status FROM (SELECT * FROM Clr.Tbl_HeadOrderBuy h
                                                         WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
            WHERE h.Company = OLD.Company;
    END IF;
    IF TG_OP <> 'DELETE' AND (v_status IS NULL OR v_status = 1) THEN
        -- A document written whole by one transaction (an import) takes its lines in any state.
        SELECT CASE WHEN TG_OP = 'INSERT' AND h.xmin = xid(pg_current_xact_id()) THEN 1 ELSE h.IndexStatus END
          INTO v_status FROM (SELECT h.xmin, h.* FROM Clr.Tbl_HeadOrderBuy h WHERE h.RecNo = NEW.RefRecNo OFFSET 0) h
              WHERE h.Company = NEW.Company;
    END IF;
    v_kind := CASE WHEN TG_OP = 'DELETE' THEN OLD.DIndexDocument ELSE NEW.DIndexDocument END;
    IF v_status > 1 AND (TG_OP <> 'UPDATE' OR (to_jsonb(NEW) - v_confirming) <> (to_jsonb(OLD) - v_confirming)) THEN
        RAISE EXCEPTION '%', CASE WHEN v_kind = 1165 THEN 'درخواست در وضعیت تایید می باشد.'
                                  ELSE 'سفارش در وضعیت تایید می باشد.' END USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'UPDATE' THEN
        PERFORM Clr.SP_RequireStateStep(OLD.DIndexStatus, NEW.DIndexStatus, ARRAY[1, 2, 1, 3, 2, 3, 3, 2, 2, 4],
                                        ARRAY[2, 1, 3, 1, 4, 2], 'Clr.OrderBuyBack');
        IF (NEW.Qty IS DISTINCT FROM OLD.Qty OR NEW.PriQty IS DISTINCT FROM OLD.PriQty OR NEW.ForQty IS DISTINCT FROM OLD.ForQty
            OR (NEW.DIndexStatus <> OLD.DIndexStatus AND (OLD.DIndexStatus, NEW.DIndexStatus) NOT IN ((2, 4), (4, 2))))
           AND (EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy n
                         WHERE OLD.DIndexDocument = 1165 AND n.Company = OLD.Company AND n.RecNoAdvert = OLD.DRecNo
                           AND n.DIndexDocument = 1166)
                OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument w
                            WHERE w.Company = OLD.Company AND w.RecNoAdvert = OLD.DRecNo AND w.IndexAdvert = OLD.DIndexDocument)) THEN
            RAISE EXCEPTION 'از رکورد فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_OrderBuyRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_OrderBuyRules ON Clr.Tbl_HeadOrderBuy;
CREATE TRIGGER Trg_Clr_OrderBuyRules BEFORE INSERT OR UPDATE OR DELETE ON Clr.Tbl_HeadOrderBuy
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_OrderBuyRules();
DROP TRIGGER IF EXISTS Trg_Clr_OrderBuyRules ON Clr.Tbl_DetailOrderBuy;
CREATE TRIGGER Trg_Clr_OrderBuyRules BEFORE INSERT OR UPDATE OR DELETE ON Clr.Tbl_DetailOrderBuy
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_OrderBuyRules();

COMMENT ON FUNCTION Clr.Trg_Clr_OrderBuyRules IS
    'Keeps purchase requests and orders past temporary as issued, their states to their steps and the lines later documents took. Trigger of both order tables.';
COMMENT ON TRIGGER Trg_Clr_OrderBuyRules ON Clr.Tbl_HeadOrderBuy IS
    'A request or order past temporary keeps what was issued; its state moves by its steps.';
COMMENT ON TRIGGER Trg_Clr_OrderBuyRules ON Clr.Tbl_DetailOrderBuy IS
    'The lines of a request or order past temporary change only by its confirmation and closing.';
