-- What the warehouse has received against a production order row (rows of its product of base kind 4001
-- naming it, receipt kinds less return kinds by their direction; the materials issued for it are not), with
-- the product receipts (1004, 1005, 1006) on the product rows of daily reports standing on it (as
-- Clr.Fun_BaseTakes counts them), is kept on the order row by delta, under that row's lock, whoever writes
-- the warehouse rows. A receipt for a row not confirmed, or past its confirmed quantity, is refused, also
-- when two users receive the last of it at once. Once a statement: its rows' quantities summed per order row
-- and item (a change that moves nothing adds nothing), the order rows taken in key order.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_OrderReceived() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_object integer[];
    v_advert integer[];
    v_base integer[];
    v_qty numeric[];
    v_order record;
BEGIN
    -- Only the rows that count, each its few columns (each transition table read only where the statement
    -- has it): rows of an order row, and a report's product receipts; a report's consumption issues pass.
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT array_agg(o.Company), array_agg(o.RNObject), array_agg(o.IndexAdvert), array_agg(o.RecNoAdvert),
               array_agg(-Clr.Fun_KindDirection(o.DIndexDocument) * coalesce(o.PriValue, 0))
          INTO v_company, v_object, v_advert, v_base, v_qty
          FROM Por_Old_Rows o
         WHERE o.IndexAdvert = 4001 OR (o.IndexAdvert = 4002 AND o.DIndexDocument IN (1004, 1005, 1006));
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') THEN
        SELECT v_company || array_agg(n.Company), v_object || array_agg(n.RNObject),
               v_advert || array_agg(n.IndexAdvert), v_base || array_agg(n.RecNoAdvert),
               v_qty || array_agg(Clr.Fun_KindDirection(n.DIndexDocument) * coalesce(n.PriValue, 0))
          INTO v_company, v_object, v_advert, v_base, v_qty
          FROM Por_New_Rows n
         WHERE n.IndexAdvert = 4001 OR (n.IndexAdvert = 4002 AND n.DIndexDocument IN (1004, 1005, 1006));
    END IF;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;
    FOR v_order IN
        -- The order row named, or the one the report's product row a product receipt names stands on (that
        -- row found by its key alone, the company checked on what it finds).
        SELECT m.Company, m.OrderRow, m.RNObject, sum(m.Qty) AS Delta
          FROM (SELECT r.Company, r.RNObject,
                       CASE WHEN r.IndexAdvert = 4001 THEN r.RecNoAdvert ELSE nullif(p.RecNoAdvert, 0) END AS OrderRow,
                       r.Qty
                  FROM unnest(v_company, v_object, v_advert, v_base, v_qty) r(Company, RNObject, IndexAdvert,
                                                                             RecNoAdvert, Qty)
                  LEFT JOIN LATERAL (SELECT p.Company, p.RecNoAdvert FROM Tbl_Por_ProductionObject p
                                      WHERE r.IndexAdvert = 4002 AND p.DRecNo = r.RecNoAdvert OFFSET 0) p
                         ON p.Company = r.Company) m
         WHERE m.OrderRow IS NOT NULL
         GROUP BY m.Company, m.OrderRow, m.RNObject
        HAVING sum(m.Qty) <> 0
         ORDER BY m.Company, m.OrderRow, m.RNObject
    LOOP
        PERFORM dbo.Fun_Por_AddReceived(v_order.Company, v_order.OrderRow, v_order.RNObject, v_order.Delta);
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderReceived() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Por_New_Rows FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Por.OrderReceived'))
    EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Por_Old_Rows NEW TABLE AS Por_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();
DROP TRIGGER IF EXISTS Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Por_OrderReceived_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Por_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Por_OrderReceived();

COMMENT ON FUNCTION dbo.Fun_Por_OrderReceived IS
    'Keeps the received quantity of production order rows. Statement trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Insert ON Tbl_Clr_DetailDocument IS
    'Adds the warehouse rows'' quantities to the production order rows they name.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Update ON Tbl_Clr_DetailDocument IS
    'Moves the changed warehouse rows'' quantities between the production order rows they name.';
COMMENT ON TRIGGER Trg_Por_OrderReceived_Delete ON Tbl_Clr_DetailDocument IS
    'Takes the deleted warehouse rows'' quantities off the production order rows they named.';
