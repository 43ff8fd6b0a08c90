-- An older shop sale's header is held for every writer, the installation role's direct statements too:
-- - a sale starts open (Stat 1), not paid and not returned;
-- - it is deleted only while open: a temporarily paid or paid sale stays;
-- - what it was entered with (date, customer, sale type, "by" text, warehouse, references) changes only
--   while it is open, and the customer and the sale type only while it has no rows;
-- - the payment (Stat 1 to 2 or 3, 2 to 3, with its user, date, time and process) is written only inside
--   the payment's own step ('Sal.StoreSalPay'), the return (isReject 0 to 1 of a paid sale, with its user,
--   date, time and process) only inside the return's ('Sal.StoreSalReturn');
-- - a returned sale changes no more: it is not returned again.
CREATE OR REPLACE FUNCTION Sal.Trg_StoreSal_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_pay constant text[] := ARRAY['stat', 'paieduser', 'paieddate', 'paiedtime', 'refprocess', 'advertno',
                                   'refsalecenter', 'refsalemethod', 'refdeliverysite'];
    v_return constant text[] := ARRAY['isreject', 'rejectuser', 'rejectdate', 'rejecttime', 'refrejectprocess'];
    v_fixed constant text[] := ARRAY['company', 'recno', 'no', 'fiscalyear', 'userid'];
    v_changed text[];
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF NEW.Stat IS DISTINCT FROM 1 OR NEW.isReject <> 0 OR NEW.PaiedUser IS NOT NULL OR NEW.PaiedDate IS NOT NULL
           OR NEW.RejectUser IS NOT NULL OR NEW.RejectDate IS NOT NULL OR NEW.AdvertNo IS NOT NULL THEN
            RAISE EXCEPTION '%', 'فروش جدید تنها در وضعیت باز ثبت می شود.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.Stat IS DISTINCT FROM 1 THEN
            RAISE EXCEPTION '%', CASE OLD.Stat WHEN 3 THEN 'وجه فاکتور پرداخت شده است و قابل حذف نمی باشد'
                                               WHEN 2 THEN 'وجه فاکتور پرداخت موقت شده است و قابل حذف نمی باشد'
                                               ELSE 'برای این فروش قبض صادر شده و قابل حذف نمی باشد' END
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
        END IF;
        RETURN OLD;
    END IF;
    SELECT coalesce(array_agg(n.key), '{}') INTO v_changed
      FROM jsonb_each(to_jsonb(NEW)) n JOIN jsonb_each(to_jsonb(OLD)) o ON o.key = n.key
     WHERE n.value IS DISTINCT FROM o.value;
    IF v_changed = '{}' THEN
        RETURN NEW;
    END IF;
    IF OLD.isReject = 1 THEN
        RAISE EXCEPTION '%', 'این فاکتور از قبل برگشت خورده است و قابل برگشت مجدد نمی باشد'
            USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
    END IF;
    IF v_changed && v_fixed THEN
        RAISE EXCEPTION '%', 'شماره، سال مالی و کاربر فروش قابل تغییر نمی باشد.'
            USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
    END IF;
    IF v_changed && v_return THEN
        IF NOT Main.Fun_RuleSwitchedOff('Sal.StoreSalReturn') THEN
            RAISE EXCEPTION '%', 'برگشت فروش را تنها عملیات برگشت از فروش ثبت می کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
        END IF;
        IF OLD.Stat IS DISTINCT FROM 3 OR NEW.isReject <> 1 OR NOT v_changed <@ v_return THEN
            RAISE EXCEPTION '%', 'تنها فاکتور پرداخت شده، به تمامی، قابل برگشت می باشد.'
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
        END IF;
        RETURN NEW;
    END IF;
    IF v_changed && v_pay THEN
        IF NOT Main.Fun_RuleSwitchedOff('Sal.StoreSalPay') THEN
            RAISE EXCEPTION '%', 'پرداخت فروش را تنها عملیات پرداخت ثبت می کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
        END IF;
        IF NOT ((OLD.Stat = 1 AND NEW.Stat IN (2, 3)) OR (OLD.Stat = 2 AND NEW.Stat = 3))
           OR NOT v_changed <@ v_pay THEN
            RAISE EXCEPTION '%', CASE WHEN OLD.Stat = 3 THEN 'وجه فاکتور پرداخت شده است.'
                                      ELSE 'وضعیت فروش به این صورت قابل تغییر نمی باشد.' END
                USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.Stat IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION '%', 'برای این فروش قبض صادر شده و قابل تغییر نمی باشد'
            USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
    END IF;
    IF v_changed && ARRAY['customcode', 'rnsaltype']
       AND EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_List l WHERE l.Company = OLD.Company AND l.RefRecNo = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'این فاکتور دارای کالا یا خدمات می باشد و قابل تغییر نمی باشد'
            USING ERRCODE = 'check_violation', DETAIL = format('shop sale %s', OLD.RecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_StoreSal_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_StoreSal_State BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_StoreSal
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_StoreSal_State();

COMMENT ON FUNCTION Sal.Trg_StoreSal_State IS
    'Holds an older shop sale''s header to its states for every writer; the payment and the return write their own columns. Trigger function of Trg_StoreSal_State.';
COMMENT ON TRIGGER Trg_StoreSal_State ON Sal.Tbl_StoreSal IS
    'Holds an older shop sale to its states for every writer (Sal.Trg_StoreSal_State).';
