-- What the warehouse has received against a production order row (rows of its product of base kind 4001
-- naming it, receipt kinds less return kinds by their direction; the materials issued for it are not), with
-- the product receipts (1004, 1005, 1006) on the product rows of daily reports standing on it (as
-- Clr.Fun_BaseTakes counts them), is kept on the order row by delta, under that row's lock, whoever writes
-- the warehouse rows. A receipt for a row not confirmed, or past its confirmed quantity, is refused, also
-- when two users receive the last of it at once.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_OrderReceived() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_order integer;
BEGIN
    FOR v_row IN SELECT OLD AS r, -1 AS sign WHERE TG_OP IN ('UPDATE', 'DELETE')
                 UNION ALL SELECT NEW, 1 WHERE TG_OP IN ('UPDATE', 'INSERT') LOOP
        -- The order row named, or the one the report's product row a product receipt names stands on.
        v_order := CASE WHEN (v_row.r).IndexAdvert = 4001 THEN (v_row.r).RecNoAdvert
                        WHEN (v_row.r).IndexAdvert = 4002 AND (v_row.r).DIndexDocument IN (1004, 1005, 1006) THEN
                            (SELECT nullif(p.RecNoAdvert, 0) FROM Tbl_Por_ProductionObject p
                              WHERE p.Company = (v_row.r).Company AND p.DRecNo = (v_row.r).RecNoAdvert)
                   END;
        IF v_order IS NOT NULL THEN
            PERFORM dbo.Fun_Por_AddReceived((v_row.r).Company, v_order, (v_row.r).RNObject,
                                            v_row.sign * Clr.Fun_KindDirection((v_row.r).DIndexDocument)
                                            * coalesce((v_row.r).PriValue, 0));
        END IF;
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderReceived() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.IndexAdvert = 4001
                       OR (NEW.IndexAdvert = 4002 AND NEW.DIndexDocument IN (1004, 1005, 1006)))
    EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.IndexAdvert IN (4001, 4002) OR OLD.IndexAdvert IN (4001, 4002))
    EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.IndexAdvert = 4001
                       OR (OLD.IndexAdvert = 4002 AND OLD.DIndexDocument IN (1004, 1005, 1006)))
    EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();

COMMENT ON FUNCTION dbo.Fun_Por_OrderReceived IS
    'Keeps the received quantity of production order rows. Trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument IS
    'Adds a warehouse row''s quantity to the production order row it names.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument IS
    'Moves a changed warehouse row''s quantity between the production order rows it names.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument IS
    'Takes a deleted warehouse row''s quantity off the production order row it named.';
