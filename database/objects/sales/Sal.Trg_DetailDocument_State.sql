-- A sale document row is held for every writer, the installation role's direct statements too:
-- - of a posted document (Sal.Fun_DocumentPosted): none is changed or deleted, but by the posting's
--   take-back ('Sal.TakeBackPosting'); nor is a row moved into a posted document; none is added either
--   (checked once a statement, Sal.Trg_SaleRows_PostedInsert);
-- - confirmed or beyond (DIndexStatus 2 void 3 closed 4): its document and key, item (kind, item, barcode),
--   quantities (typed, main, second unit, tolerances), unit and ratio, price, currency and its rate,
--   warehouse and basis row never change; a step that must change them takes the row back to temporary
--   first; its status goes back only through the step that owns the move (Sal.Fun_StatusBackAllowed:
--   'Sal.CancelConfirm', 'Sal.ResumeVoid', 'Sal.ReturnClose');
-- - confirmed or beyond, it is not deleted but by a step that clears confirmed documents
--   ('Sal.DeleteConfirmed').
-- - a row of a confirmed, void or closed document (Sal.Fun_DocumentHeld) is held as a confirmed row, whatever
--   its own status (a row taken back alone stays in its document); none is moved into such a document;
--   none is added either (Sal.Trg_SaleRows_PostedInsert).
-- Description, serial, sale method, delivery site, receipt method, project, sale centre, seller and the
-- accounting groups stay free.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_row integer := CASE WHEN TG_OP = 'INSERT' THEN NEW.Row ELSE OLD.Row END;
    v_held integer;
BEGIN
    IF ((TG_OP <> 'INSERT' AND Sal.Fun_DocumentPosted(OLD.Company, OLD.RefRecNo))
        OR (TG_OP <> 'DELETE' AND Sal.Fun_DocumentPosted(NEW.Company, NEW.RefRecNo)))
       AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting') THEN
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، ردیف ' || coalesce(v_row::text, '') || ' قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('row %s of document %s', CASE WHEN TG_OP = 'INSERT' THEN NEW.DRecNo ELSE OLD.DRecNo END,
                                  CASE WHEN TG_OP = 'INSERT' THEN NEW.RefRecNo ELSE OLD.RefRecNo END);
    END IF;
    IF TG_OP = 'INSERT' THEN
        RETURN NEW;
    END IF;
    IF coalesce(OLD.DIndexStatus, 0) < 2 THEN
        v_held := coalesce(Sal.Fun_DocumentHeld(OLD.Company, OLD.RefRecNo),
                           CASE WHEN TG_OP = 'UPDATE'
                                 AND (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo)
                                THEN Sal.Fun_DocumentHeld(NEW.Company, NEW.RefRecNo) END);
        IF v_held IS NULL THEN
            RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
        END IF;
        IF TG_OP = 'DELETE' THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_held) || '" می باشد و ردیف '
                || coalesce(OLD.Row::text, '') || ' قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "'
                || Sal.Fun_StatusName(OLD.DIndexStatus) || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF NOT Sal.Fun_StatusBackAllowed(OLD.DIndexStatus, NEW.DIndexStatus) THEN
        RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "'
            || Sal.Fun_StatusName(OLD.DIndexStatus) || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
    END IF;
    IF (OLD.Company, OLD.DRecNo, OLD.RefRecNo, OLD.KindOfService, OLD.RNObject, OLD.RNBarCode, OLD.Qty, OLD.PriQty,
        OLD.ForQty, OLD.ToleranceQty, OLD.PriTlcQty, OLD.ForTlcQty, OLD.RNScruple, OLD.Each, OLD.Equal, OLD.Rate,
        OLD.RNValuta, OLD.CurRate, OLD.CurEqualRate, OLD.RNCellar, OLD.RecNoAdvert, OLD.IndexAdvert, OLD.IsGift)
       IS DISTINCT FROM
       (NEW.Company, NEW.DRecNo, NEW.RefRecNo, NEW.KindOfService, NEW.RNObject, NEW.RNBarCode, NEW.Qty, NEW.PriQty,
        NEW.ForQty, NEW.ToleranceQty, NEW.PriTlcQty, NEW.ForTlcQty, NEW.RNScruple, NEW.Each, NEW.Equal, NEW.Rate,
        NEW.RNValuta, NEW.CurRate, NEW.CurEqualRate, NEW.RNCellar, NEW.RecNoAdvert, NEW.IndexAdvert, NEW.IsGift) THEN
        RAISE EXCEPTION '%', CASE WHEN v_held IS NULL
            THEN 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "' || Sal.Fun_StatusName(OLD.DIndexStatus)
                 || '" می باشد و کالا، مقدار، واحد، نرخ، ارز و انبار آن قابل تغییر نیست.'
            ELSE 'سند در وضعیت "' || Sal.Fun_StatusName(v_held) || '" می باشد و کالا، مقدار، واحد، نرخ، ارز و انبار ردیف '
                 || coalesce(OLD.Row::text, '') || ' قابل تغییر نیست.' END
            USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_State BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailDocument_State();

COMMENT ON FUNCTION Sal.Trg_DetailDocument_State IS
    'Holds the rows of posted sale documents and what confirmed rows (and the rows of confirmed documents) hold, for every writer; lets a row status back only through its own step. Trigger function of Trg_DetailDocument_State.';
COMMENT ON TRIGGER Trg_DetailDocument_State ON Sal.Tbl_DetailDocument IS
    'Rows of a posted document change only through the take-back; a confirmed row keeps its item, quantities, unit, price, currency and warehouse and is not deleted (Sal.Trg_DetailDocument_State).';
