-- A warehouse document's service line, a sale document's or a production order's service row that service
-- purchase rows took keeps at least what they took, and its service, for every writer: it is neither deleted
-- nor given less (an order row gives its confirmed quantity while confirmed). The
-- statement has locked the row it changes and a taker locks it before it counts, so what is summed here is
-- every take that can stand. Only service rows reach it (the triggers' conditions).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_ServiceBaseGives()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_index integer;
    v_taken numeric;
    v_gives numeric;
BEGIN
    IF TG_TABLE_NAME = 'tbl_por_detailrequest' THEN
        v_index := 4001;
    ELSIF TG_TABLE_SCHEMA = 'sal' THEN
        SELECT h.IndexDocument INTO v_index FROM (SELECT * FROM Sal.Tbl_HeadDocument h
                                                          WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
         WHERE h.Company = OLD.Company;
    ELSE
        v_index := OLD.DIndexDocument;
    END IF;
    v_taken := dbo.Fun_Buy_BaseDrawn(OLD.Company, v_index, OLD.DRecNo, 0);
    IF v_taken = 0 THEN
        RETURN NULL;
    END IF;
    -- (a warehouse service line names its service as RNService, a sale or order row as RNObject)
    IF TG_OP = 'UPDATE' AND NEW.KindOfService IS NOT DISTINCT FROM 2 AND NEW.Company = OLD.Company
       AND NEW.DRecNo = OLD.DRecNo
       AND (CASE WHEN TG_TABLE_SCHEMA = 'dbo' AND TG_TABLE_NAME = 'tbl_clr_detaildocument'
                      THEN to_jsonb(NEW) ->> 'rnservice' = to_jsonb(OLD) ->> 'rnservice'
                 ELSE to_jsonb(NEW) ->> 'rnobject' = to_jsonb(OLD) ->> 'rnobject' END) THEN
        v_gives := CASE WHEN TG_TABLE_NAME = 'tbl_por_detailrequest'
                             THEN CASE WHEN to_jsonb(NEW) ->> 'status' = '3' THEN to_jsonb(NEW) ->> 'confirmedvalue' END
                        WHEN TG_TABLE_SCHEMA = 'sal' THEN to_jsonb(NEW) ->> 'priqty'
                        ELSE to_jsonb(NEW) ->> 'privalue' END;
        IF coalesce(v_gives, 0) >= v_taken THEN
            RETURN NULL;
        END IF;
    END IF;
    -- (an order row carries no row number of its own)
    RAISE EXCEPTION '%', 'از ردیف ' || coalesce(to_jsonb(OLD) ->> 'row', 'دستور ساخت') || ' به مقدار ' || trim_scale(v_taken)::text
        || ' در اسناد خرید خدمات برداشته شده است؛ '
        || CASE WHEN TG_OP = 'DELETE' THEN 'ردیف قابل حذف نیست.' ELSE 'این تغییر در آن ممکن نیست.' END
        USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_ServiceBaseGives() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGives AFTER UPDATE ON dbo.Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.KindOfService = 2
                       AND (NEW.PriValue < OLD.PriValue OR NEW.RNService IS DISTINCT FROM OLD.RNService
                            OR NEW.KindOfService IS DISTINCT FROM 2 OR NEW.DRecNo <> OLD.DRecNo
                            OR NEW.DIndexDocument <> OLD.DIndexDocument OR NEW.Company <> OLD.Company))
    EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();
CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGivesDelete AFTER DELETE ON dbo.Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.KindOfService = 2) EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();
CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGives AFTER UPDATE ON Sal.Tbl_DetailDocument
    FOR EACH ROW WHEN (OLD.KindOfService = 2
                       AND (NEW.PriQty IS DISTINCT FROM OLD.PriQty OR NEW.RNObject IS DISTINCT FROM OLD.RNObject
                            OR NEW.KindOfService IS DISTINCT FROM 2 OR NEW.DRecNo <> OLD.DRecNo
                            OR NEW.RefRecNo <> OLD.RefRecNo OR NEW.Company <> OLD.Company))
    EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();
CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGivesDelete AFTER DELETE ON Sal.Tbl_DetailDocument
    FOR EACH ROW WHEN (OLD.KindOfService = 2) EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();
CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGives AFTER UPDATE ON dbo.Tbl_Por_DetailRequest
    FOR EACH ROW WHEN (OLD.KindOfService = 2
                       AND (NEW.ConfirmedValue < OLD.ConfirmedValue OR NEW.Status <> OLD.Status
                            OR NEW.RNObject <> OLD.RNObject OR NEW.KindOfService <> 2 OR NEW.DRecNo <> OLD.DRecNo
                            OR NEW.Company <> OLD.Company))
    EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();
CREATE OR REPLACE TRIGGER Trg_Buy_ServiceBaseGivesDelete AFTER DELETE ON dbo.Tbl_Por_DetailRequest
    FOR EACH ROW WHEN (OLD.KindOfService = 2) EXECUTE FUNCTION dbo.Trg_Buy_ServiceBaseGives();

COMMENT ON FUNCTION dbo.Trg_Buy_ServiceBaseGives IS
    'Keeps a warehouse service line or sale service row at least at what service purchase rows took of it, with its service. Trigger function of Trg_Buy_ServiceBaseGives and Trg_Buy_ServiceBaseGivesDelete on Tbl_Clr_DetailDocument, Sal.Tbl_DetailDocument and Tbl_Por_DetailRequest.';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGives ON dbo.Tbl_Clr_DetailDocument IS
    'A service line service purchases took keeps what they took and its service (dbo.Trg_Buy_ServiceBaseGives).';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGivesDelete ON dbo.Tbl_Clr_DetailDocument IS
    'A service line service purchases took is not deleted (dbo.Trg_Buy_ServiceBaseGives).';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGives ON Sal.Tbl_DetailDocument IS
    'A sale service row service purchases took keeps what they took and its service (dbo.Trg_Buy_ServiceBaseGives).';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGivesDelete ON Sal.Tbl_DetailDocument IS
    'A sale service row service purchases took is not deleted (dbo.Trg_Buy_ServiceBaseGives).';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGives ON dbo.Tbl_Por_DetailRequest IS
    'A production order service row service purchases took stays confirmed with at least what they took and its service (dbo.Trg_Buy_ServiceBaseGives).';
COMMENT ON TRIGGER Trg_Buy_ServiceBaseGivesDelete ON dbo.Tbl_Por_DetailRequest IS
    'A production order service row service purchases took is not deleted (dbo.Trg_Buy_ServiceBaseGives).';
