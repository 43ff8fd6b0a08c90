-- What the warehouse has received against a production order row (rows of its product of base kind 4001
-- naming it, receipt kinds less return kinds by their direction; the materials issued for it are not) is kept on the order row by delta, under that row's lock,
-- whoever writes the warehouse rows. A receipt for a row not confirmed, or past its confirmed quantity, is
-- refused, also when two users receive the last of it at once.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_OrderReceived() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.IndexAdvert = 4001 AND OLD.RecNoAdvert IS NOT NULL THEN
        PERFORM dbo.Fun_Por_AddReceived(OLD.Company, OLD.RecNoAdvert, OLD.RNObject,
                                        -Clr.Fun_KindDirection(OLD.DIndexDocument) * coalesce(OLD.PriValue, 0));
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') AND NEW.IndexAdvert = 4001 AND NEW.RecNoAdvert IS NOT NULL THEN
        PERFORM dbo.Fun_Por_AddReceived(NEW.Company, NEW.RecNoAdvert, NEW.RNObject,
                                        Clr.Fun_KindDirection(NEW.DIndexDocument) * coalesce(NEW.PriValue, 0));
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderReceived() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.IndexAdvert = 4001) EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.IndexAdvert = 4001 OR OLD.IndexAdvert = 4001) EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (OLD.IndexAdvert = 4001) EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();

COMMENT ON FUNCTION dbo.Fun_Por_OrderReceived IS
    'Keeps the received quantity of production order rows. Trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument IS
    'Adds a warehouse row''s quantity to the production order row it names.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument IS
    'Moves a changed warehouse row''s quantity between the production order rows it names.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument IS
    'Takes a deleted warehouse row''s quantity off the production order row it named.';
