-- What service purchase rows take of their base rows holds for every writer, the installation role's direct
-- statements too: a row that takes more of a base row, or takes another one, names a base row of its own
-- service that may be taken (dbo.Fun_Buy_BaseRow: a confirmed request row, a warehouse document's service
-- line, a confirmed sale service row, a confirmed production order service row; a request of the document's
-- fiscal year), and all rows together never take more than it gives. The base row is
-- locked before the rows are counted, so two writers taking the same row at once take turns and the second
-- counts what the first left (the save locks them first, in key order). Other bases (a return's service
-- purchase row) are not counted here.
DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_RequestTake ON dbo.Tbl_Buy_DetailDocument;
DROP FUNCTION IF EXISTS dbo.Trg_Buy_DetailDocument_RequestTake();
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_BaseTake()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_base record;
    v_taken numeric;
BEGIN
    IF coalesce(NEW.IndexAdvert, 1000) IN (0, 1000) OR coalesce(NEW.RecNoAdvert, 0) <= 0 THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.IndexAdvert IS NOT DISTINCT FROM NEW.IndexAdvert
       AND OLD.RecNoAdvert = NEW.RecNoAdvert AND OLD.Company = NEW.Company
       AND coalesce(NEW.Value, 0) <= coalesce(OLD.Value, 0) AND NEW.RNService IS NOT DISTINCT FROM OLD.RNService THEN
        RETURN NULL;
    END IF;
    IF NOT (NEW.IndexAdvert IN (1171, 4001) OR Clr.Fun_WarehouseBase(NEW.IndexAdvert)
            OR NEW.IndexAdvert BETWEEN 3000 AND 3999) THEN
        RETURN NULL;
    END IF;
    CASE WHEN NEW.IndexAdvert = 1171 THEN
        PERFORM 1 FROM Tbl_Buy_DetailOrderBuy d WHERE d.DRecNo = NEW.RecNoAdvert AND d.Company + 0 = NEW.Company
            FOR UPDATE;
    WHEN NEW.IndexAdvert = 4001 THEN
        PERFORM 1 FROM Tbl_Por_DetailRequest d WHERE d.DRecNo = NEW.RecNoAdvert AND d.Company + 0 = NEW.Company
            FOR UPDATE;
    WHEN NEW.IndexAdvert BETWEEN 3000 AND 3999 THEN
        PERFORM 1 FROM Sal.Tbl_DetailDocument d WHERE d.DRecNo = NEW.RecNoAdvert AND d.Company + 0 = NEW.Company
            FOR UPDATE;
    ELSE
        PERFORM 1 FROM Tbl_Clr_DetailDocument d WHERE d.DRecNo = NEW.RecNoAdvert AND d.Company + 0 = NEW.Company
            FOR UPDATE;
    END CASE;
    SELECT * INTO v_base FROM dbo.Fun_Buy_BaseRow(NEW.Company, NEW.IndexAdvert, NEW.RecNoAdvert);
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF NOT v_base.Found OR NOT v_base.Open OR v_base.RNService IS DISTINCT FROM NEW.RNService THEN
        RAISE EXCEPTION '%', CASE v_base.Family WHEN 'request' THEN 'ردیف درخواست خرید خدمات تایید شده نیست.'
                                                WHEN 'sale' THEN 'ردیف سند فروش مبنا در وضعیت تایید نمی باشد.'
                                                WHEN 'production' THEN 'ردیف دستور ساخت تایید شده نیست.'
                                                ELSE 'ردیف سند مبنا یافت نشد.' END
            USING ERRCODE = 'check_violation', DETAIL = format('base %s row %s', NEW.IndexAdvert, NEW.RecNoAdvert);
    END IF;
    -- A request serves the service purchases of its own fiscal year only.
    IF NEW.IndexAdvert = 1171 AND NOT EXISTS (
           SELECT 1 FROM (SELECT * FROM Tbl_Buy_DetailOrderBuy d WHERE d.DRecNo = NEW.RecNoAdvert OFFSET 0) d
             JOIN LATERAL (SELECT * FROM Tbl_Buy_HeadOrderBuy r WHERE r.RecNo = d.RefRecNo OFFSET 0) r
                 ON r.Company = d.Company
             JOIN LATERAL (SELECT * FROM Tbl_Buy_HeadDocument b WHERE b.RecNo = NEW.RefRecNo OFFSET 0) b
                 ON b.Company = NEW.Company
            WHERE d.Company = NEW.Company AND r.FiscalYear = b.FiscalYear) THEN
        RAISE EXCEPTION '%', 'درخواست خرید خدمات این ردیف از سال مالی دیگری است.'
            USING ERRCODE = 'check_violation', DETAIL = format('base %s row %s', NEW.IndexAdvert, NEW.RecNoAdvert);
    END IF;
    v_taken := dbo.Fun_Buy_BaseDrawn(NEW.Company, NEW.IndexAdvert, NEW.RecNoAdvert, 0);
    IF v_taken > v_base.Qty THEN
        RAISE EXCEPTION '%', CASE v_base.Family WHEN 'request' THEN 'مقدار ردیف از مانده درخواست خرید خدمات بیشتر است.'
                                                WHEN 'production' THEN 'مقدار ردیف از مانده دستور ساخت بیشتر است.'
                                                ELSE 'مقدار ردیف از مانده سند مبنا بیشتر است.' END
            USING ERRCODE = 'check_violation', DETAIL = format('base %s row %s', NEW.IndexAdvert, NEW.RecNoAdvert);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_BaseTake() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailDocument_BaseTake
    AFTER INSERT OR UPDATE OF Company, RecNoAdvert, IndexAdvert, Value, RNService ON dbo.Tbl_Buy_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_BaseTake();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_BaseTake IS
    'Bounds what service purchase rows take of a base row (request, warehouse service line, sale or production order service row) by what it gives, under its lock. Trigger function of Trg_Buy_DetailDocument_BaseTake.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_BaseTake ON dbo.Tbl_Buy_DetailDocument IS
    'Rows take at most what a base row that may be taken gives (dbo.Trg_Buy_DetailDocument_BaseTake).';
