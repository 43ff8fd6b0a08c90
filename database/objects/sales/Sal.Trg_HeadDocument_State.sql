-- A sale document header is held for every writer, the installation role's direct statements too:
-- - posted (AdvertNo set): nothing of it changes and it is not deleted, but by the posting's take-back
--   ('Sal.TakeBackPosting', which clears AdvertNo under its own right). What other modules keep on it stays
--   free: the settlement status (RecieptStatusIndex), the goods-request mark (ReqstedObject) and the
--   delivery marks (IndexSell, IndexDeliveryStatus);
-- - AdvertNo itself is written only by the posting ('Sal.Posting') and cleared only by its take-back;
-- - confirmed or beyond (IndexStatus 2 void 3 closed 4): its company, key, kind, form, process and fiscal
--   year stay; its status goes back only through the step that owns the move (Sal.Fun_StatusBackAllowed:
--   'Sal.CancelConfirm', 'Sal.ResumeVoid', 'Sal.ReturnClose'); nothing else of it changes but what the
--   steps, the renumbering and the other modules keep on it (v_kept): its confirmer, numbers, voucher
--   reference, modifier, tax and master references and the free marks above, unless inside the return
--   from confirmation ('Sal.CancelConfirm');
-- - it is not deleted while it or one of its rows is confirmed or beyond, but by a step that clears
--   confirmed documents ('Sal.DeleteConfirmed').
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_free constant text[] := ARRAY['recieptstatusindex', 'reqstedobject', 'indexsell', 'indexdeliverystatus'];
    v_kept constant text[] := ARRAY['recieptstatusindex', 'reqstedobject', 'indexsell', 'indexdeliverystatus',
                                    'indexstatus', 'seconderid', 'advertno', 'documentno', 'finalno',
                                    'detectnumber', 'numberseries', 'dayno', 'serialno', 'modifyuser',
                                    'modifydate', 'taxid', 'refmaster'];
    v_posted boolean;
    v_only Sal.Tbl_HeadDocument;
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF coalesce(NEW.AdvertNo, 0) <> 0 AND NOT Main.Fun_RuleSwitchedOff('Sal.Posting') THEN
            RAISE EXCEPTION '%', 'شماره سند حسابداری را تنها صدور سند حسابداری ثبت می کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RecNo);
        END IF;
        RETURN NEW;
    END IF;
    v_posted := coalesce(OLD.AdvertNo, 0) <> 0;
    IF TG_OP = 'DELETE' THEN
        IF (v_posted OR coalesce(OLD.IndexStatus, 0) >= 2
            OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                        WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RecNo AND d.DIndexStatus >= 2))
           AND NOT Main.Fun_RuleSwitchedOff('Sal.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', CASE WHEN v_posted THEN 'به دلیل صدور سند حسابداری، سند قابل حذف نیست.'
                                      ELSE 'سند دارای ردیف در وضعیت "تایید" یا پس از آن است و قابل حذف نیست.' END
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF v_posted AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting')
       AND (to_jsonb(OLD) - v_free) IS DISTINCT FROM (to_jsonb(NEW) - v_free) THEN
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF NOT v_posted AND coalesce(NEW.AdvertNo, 0) <> 0 AND NOT Main.Fun_RuleSwitchedOff('Sal.Posting') THEN
        RAISE EXCEPTION '%', 'شماره سند حسابداری را تنها صدور سند حسابداری ثبت می کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF coalesce(OLD.IndexStatus, 0) >= 2 THEN
        IF NOT Sal.Fun_StatusBackAllowed(OLD.IndexStatus, NEW.IndexStatus) THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(OLD.IndexStatus)
                || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        IF OLD.Company IS DISTINCT FROM NEW.Company OR OLD.RecNo IS DISTINCT FROM NEW.RecNo
           OR OLD.IndexDocument IS DISTINCT FROM NEW.IndexDocument OR OLD.RefForm IS DISTINCT FROM NEW.RefForm
           OR OLD.RefProcess IS DISTINCT FROM NEW.RefProcess OR OLD.FiscalYear IS DISTINCT FROM NEW.FiscalYear THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(OLD.IndexStatus)
                || '" می باشد و فرم، فرآیند و سال مالی آن قابل تغییر نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        -- A posted one is held by the posting's rule above; the rest is changed only inside the return
        -- from confirmation, the one step that opens a document again.
        -- The posting's write of the reference alone is told first by comparing the rows as records,
        -- without building two documents of the row.
        v_only := NEW;
        v_only.AdvertNo := OLD.AdvertNo;
        IF NOT v_posted AND v_only IS DISTINCT FROM OLD
           AND (to_jsonb(OLD) - v_kept) IS DISTINCT FROM (to_jsonb(NEW) - v_kept)
           AND NOT Main.Fun_RuleSwitchedOff('Sal.CancelConfirm') THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(OLD.IndexStatus) || '" می باشد و قابل تغییر نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_State();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_State IS
    'Holds posted and confirmed sale document headers for every writer; lets their status back only through its own step. Trigger function of Trg_HeadDocument_State.';
COMMENT ON TRIGGER Trg_HeadDocument_State ON Sal.Tbl_HeadDocument IS
    'A posted header changes only through the take-back; a confirmed one keeps its kind, and its status goes back only through its own step (Sal.Trg_HeadDocument_State).';
