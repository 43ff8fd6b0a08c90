-- A shop document's header is held for every writer, the installation role's direct statements too:
-- - settled (IndexStatus 2 or more) or sent to sales (AdvertNo set): it is not deleted, and nothing of it
--   changes but what the settlement keeps on it (status, method, settling user) inside the settlement's own
--   step ('Sal.StoreSettle'), and AdvertNo inside the sending to sales and its take-back ('Sal.StoreAdvert');
-- - a status of 2 or more, the method and the settling user are written only by the settlement, AdvertNo
--   only by the sending to sales; a settled status is the one its settlement's lines give
--   (Sal.Fun_Store_SettledStatus), whoever writes it;
-- - a return invoice whose credit a settlement line spends keeps its rows and totals (its lines' triggers).
CREATE OR REPLACE FUNCTION Sal.Trg_Store_HeadDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_settle constant text[] := ARRAY['indexstatus', 'id_recieptmethod', 'seconderid', 'modifydate'];
    v_changed text[];
    v_allowed text[] := ARRAY['modifydate'];
    v_held text;
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF (NEW.IndexStatus >= 2 OR NEW.Id_RecieptMethod IS NOT NULL OR NEW.SeconderID IS NOT NULL)
           AND NOT Main.Fun_RuleSwitchedOff('Sal.StoreSettle') THEN
            RAISE EXCEPTION '%', 'وضعیت تسویه سند را تنها تسویه حساب ثبت می کند.' USING ERRCODE = 'check_violation';
        END IF;
        IF NEW.IndexStatus >= 2 AND NEW.IndexStatus IS DISTINCT FROM Sal.Fun_Store_SettledStatus(NEW.Company, NEW.Id) THEN
            RAISE EXCEPTION '%', 'وضعیت تسویه سند با ردیف های تسویه آن یکی نیست.' USING ERRCODE = 'check_violation';
        END IF;
        IF NEW.AdvertNo IS NOT NULL AND NOT Main.Fun_RuleSwitchedOff('Sal.StoreAdvert') THEN
            RAISE EXCEPTION '%', 'شماره سند فروش را تنها ارسال به سیستم فروش ثبت می کند.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.IndexStatus >= 2 OR OLD.AdvertNo IS NOT NULL THEN
            RAISE EXCEPTION '%', CASE WHEN OLD.AdvertNo IS NOT NULL THEN 'سند به سیستم فروش ارسال شده و قابل حذف نیست.'
                                      ELSE 'سند تسویه شده و قابل حذف نیست.' END
                USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
        END IF;
        RETURN OLD;
    END IF;
    SELECT coalesce(array_agg(n.key), '{}') INTO v_changed
      FROM jsonb_each(to_jsonb(NEW)) n JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
     WHERE n.value IS DISTINCT FROM o.value;
    IF NEW.IndexStatus >= 2 AND 'indexstatus' = ANY (v_changed)
       AND NEW.IndexStatus IS DISTINCT FROM Sal.Fun_Store_SettledStatus(NEW.Company, NEW.Id) THEN
        RAISE EXCEPTION '%', 'وضعیت تسویه سند با ردیف های تسویه آن یکی نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
    END IF;
    IF Main.Fun_RuleSwitchedOff('Sal.StoreSettle') THEN
        v_allowed := v_allowed || v_settle;
    END IF;
    IF Main.Fun_RuleSwitchedOff('Sal.StoreAdvert') THEN
        v_allowed := v_allowed || ARRAY['advertno'];
    END IF;
    IF OLD.IndexStatus >= 2 OR OLD.AdvertNo IS NOT NULL THEN
        IF NOT v_changed <@ v_allowed THEN
            v_held := CASE WHEN OLD.AdvertNo IS NOT NULL THEN 'سند به سیستم فروش ارسال شده و قابل تغییر نیست.'
                           ELSE 'سند تسویه شده و قابل تغییر نیست.' END;
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
        END IF;
        RETURN NEW;
    END IF;
    IF (NEW.IndexStatus >= 2 OR 'id_recieptmethod' = ANY (v_changed) OR 'seconderid' = ANY (v_changed))
       AND NOT Main.Fun_RuleSwitchedOff('Sal.StoreSettle') THEN
        RAISE EXCEPTION '%', 'وضعیت تسویه سند را تنها تسویه حساب ثبت می کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
    END IF;
    IF 'advertno' = ANY (v_changed) AND NOT Main.Fun_RuleSwitchedOff('Sal.StoreAdvert') THEN
        RAISE EXCEPTION '%', 'شماره سند فروش را تنها ارسال به سیستم فروش ثبت می کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
    END IF;
    -- A return invoice spent by a settlement keeps what its credit was worked from.
    IF (NEW.SumTot, NEW.RecNo_Customer, NEW.RecNo_Process, NEW.IndexStatus)
           IS DISTINCT FROM (OLD.SumTot, OLD.RecNo_Customer, OLD.RecNo_Process, OLD.IndexStatus)
       AND EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l WHERE l.Company = OLD.Company AND l.Id_StoreHead = OLD.Id) THEN
        RAISE EXCEPTION '%', 'از این فاکتور برگشتی در تسویه حساب استفاده شده و قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('shop document %s', OLD.Id);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Store_HeadDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Store_HeadDocument_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_Store_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_HeadDocument_State();

COMMENT ON FUNCTION Sal.Trg_Store_HeadDocument_State IS
    'Holds a settled or sent shop document for every writer; the settlement and the sending to sales write their own columns. Trigger function of Trg_Store_HeadDocument_State.';

COMMENT ON TRIGGER Trg_Store_HeadDocument_State ON Sal.Tbl_Store_HeadDocument IS
    'Holds a settled or sent shop document for every writer (Sal.Trg_Store_HeadDocument_State).';
