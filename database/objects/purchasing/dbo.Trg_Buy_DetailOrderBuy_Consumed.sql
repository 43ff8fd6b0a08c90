-- What service purchase documents consumed of a service purchase request row holds for every writer, the
-- installation role's direct statements too: a row whose confirmed quantity documents took is not deleted,
-- is neither cancelled nor taken back to temporary (states 3 and 1), keeps its service, and its confirmed
-- quantity never drops below what they took. The row is locked by the statement, and a document's save
-- locks it before it counts, so the two take turns.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailOrderBuy_Consumed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_taken numeric;
BEGIN
    SELECT coalesce(sum(d.Value), 0) INTO v_taken FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = OLD.Company AND d.RecNoAdvert = OLD.DRecNo AND d.IndexAdvert = 1171;
    IF v_taken = 0 THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' OR NEW.DIndexStatus IN (1, 3) OR NEW.RNService IS DISTINCT FROM OLD.RNService
       OR NEW.DRecNo IS DISTINCT FROM OLD.DRecNo OR NEW.Company IS DISTINCT FROM OLD.Company
       OR coalesce(NEW.Qty, 0) < v_taken THEN
        RAISE EXCEPTION '%', 'از ردیف درخواست به مقدار ' || trim_scale(v_taken)
            || ' در اسناد خرید خدمات استفاده شده است و این تغییر در آن ممکن نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('request row %s', OLD.DRecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailOrderBuy_Consumed() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailOrderBuy_Consumed BEFORE UPDATE OR DELETE ON dbo.Tbl_Buy_DetailOrderBuy
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailOrderBuy_Consumed();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailOrderBuy_Consumed IS
    'Holds what service purchase documents consumed of a request row, for every writer. Trigger function of Trg_Buy_DetailOrderBuy_Consumed.';
COMMENT ON TRIGGER Trg_Buy_DetailOrderBuy_Consumed ON dbo.Tbl_Buy_DetailOrderBuy IS
    'A consumed request row keeps at least what was taken of it (dbo.Trg_Buy_DetailOrderBuy_Consumed).';
