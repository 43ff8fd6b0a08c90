-- What service purchase rows take of a service purchase request row holds for every writer, the
-- installation role's direct statements too: a row that takes more of a request row, or takes another one,
-- names a confirmed request row of its service, and all rows together never take more than its confirmed
-- quantity. The request row is locked before the rows are counted, so two writers taking the same row at
-- once take turns and the second counts what the first left (the save locks it first, in key order).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_RequestTake()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_request record;
    v_taken numeric;
BEGIN
    IF NEW.IndexAdvert IS DISTINCT FROM 1171 OR coalesce(NEW.RecNoAdvert, 0) <= 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.IndexAdvert IS NOT DISTINCT FROM 1171 AND OLD.RecNoAdvert = NEW.RecNoAdvert
       AND OLD.Company = NEW.Company AND coalesce(NEW.Value, 0) <= coalesce(OLD.Value, 0)
       AND NEW.RNService IS NOT DISTINCT FROM OLD.RNService THEN
        RETURN NULL;
    END IF;
    SELECT d.DIndexStatus, d.RNService, d.Qty INTO v_request FROM Tbl_Buy_DetailOrderBuy d
     WHERE d.Company = NEW.Company AND d.DRecNo = NEW.RecNoAdvert
       FOR UPDATE;
    IF NOT FOUND OR v_request.DIndexStatus <> 2 OR v_request.RNService IS DISTINCT FROM NEW.RNService THEN
        RAISE EXCEPTION '%', 'ردیف درخواست خرید خدمات تایید شده نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('request row %s', NEW.RecNoAdvert);
    END IF;
    SELECT coalesce(sum(x.Value), 0) INTO v_taken FROM Tbl_Buy_DetailDocument x
     WHERE x.Company = NEW.Company AND x.RecNoAdvert = NEW.RecNoAdvert AND x.IndexAdvert = 1171;
    IF v_taken > coalesce(v_request.Qty, 0) THEN
        RAISE EXCEPTION '%', 'مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.'
            USING ERRCODE = 'check_violation', DETAIL = format('request row %s', NEW.RecNoAdvert);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_RequestTake() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailDocument_RequestTake
    AFTER INSERT OR UPDATE OF Company, RecNoAdvert, IndexAdvert, Value, RNService ON dbo.Tbl_Buy_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_RequestTake();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_RequestTake IS
    'Bounds what service purchase rows take of a request row by its confirmed quantity, under its lock. Trigger function of Trg_Buy_DetailDocument_RequestTake.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_RequestTake ON dbo.Tbl_Buy_DetailDocument IS
    'Rows take at most the confirmed quantity of a confirmed request row (dbo.Trg_Buy_DetailDocument_RequestTake).';
