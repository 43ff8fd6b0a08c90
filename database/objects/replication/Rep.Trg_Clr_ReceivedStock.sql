-- On a receiving server the kept figures of received warehouse rows are kept here, from the rows
-- themselves: the stock tables are never published (each server keeps its own figure, its own documents'
-- and the received ones'). The engine applies changes row by row and fires no statement trigger, so the
-- sending server's statement triggers (Clr.Trg_Clr_DetailStock, Clr.Trg_Clr_SpecialStock,
-- Sal.Trg_ClrDetail_Reserve) have this row trigger as their counterpart, which fires only while changes are
-- applied (ENABLE REPLICA): the stock on hand, the stock of each attribute text, and the reserve of the sale
-- rows a warehouse row issues against. No negative-stock check: the sending server made it. (A production
-- order's received quantity stays with the server that holds the order: orders are not published.)
CREATE OR REPLACE FUNCTION Rep.Trg_Clr_ReceivedStock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_sale integer;
BEGIN
    WITH m AS (SELECT NEW.Company, NEW.DRNCellar, NEW.RNObject, coalesce(NEW.RNPhysical, 0), btrim(NEW.SerialObject),
                      Clr.Fun_KindDirection(NEW.DIndexDocument) * NEW.PriValue
                WHERE TG_OP <> 'DELETE'
               UNION ALL
               SELECT OLD.Company, OLD.DRNCellar, OLD.RNObject, coalesce(OLD.RNPhysical, 0), btrim(OLD.SerialObject),
                      -Clr.Fun_KindDirection(OLD.DIndexDocument) * OLD.PriValue
                WHERE TG_OP <> 'INSERT'),
         v AS (SELECT * FROM m AS x (Company, RNCellar, RNObject, RNPhysical, SerialObject, Qty)
                WHERE x.RNObject IS NOT NULL AND x.RNCellar IS NOT NULL AND x.Qty <> 0),
         special AS (
             INSERT INTO Clr.Tbl_SpecialStock AS s (Company, RNCellar, RNObject, SerialObject, RNPhysical, Qty)
             SELECT v.Company, v.RNCellar, v.RNObject, v.SerialObject, v.RNPhysical, sum(v.Qty)
               FROM v WHERE v.SerialObject <> ''
              GROUP BY v.Company, v.RNCellar, v.RNObject, v.SerialObject, v.RNPhysical
             HAVING sum(v.Qty) <> 0
              ORDER BY 1, 2, 3, 4, 5
             ON CONFLICT (Company, RNCellar, RNObject, SerialObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty)
    INSERT INTO Clr.Tbl_Stock AS s (Company, RNCellar, RNObject, RNPhysical, Qty)
    SELECT v.Company, v.RNCellar, v.RNObject, v.RNPhysical, sum(v.Qty)
      FROM v
     GROUP BY v.Company, v.RNCellar, v.RNObject, v.RNPhysical
    HAVING sum(v.Qty) <> 0
     ORDER BY 1, 2, 3, 4
    ON CONFLICT (Company, RNCellar, RNObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty;
    -- The sale rows issued against, before and after, read again whole.
    FOR v_sale IN SELECT DISTINCT r FROM unnest(ARRAY[
                      CASE WHEN TG_OP <> 'INSERT' AND OLD.IndexAdvert BETWEEN 3000 AND 3499 THEN OLD.RecNoAdvert END,
                      CASE WHEN TG_OP <> 'DELETE' AND NEW.IndexAdvert BETWEEN 3000 AND 3499 THEN NEW.RecNoAdvert END]) r
                   WHERE r IS NOT NULL ORDER BY 1 LOOP
        PERFORM pg_advisory_xact_lock(hashtext('Rep.ReceivedReserve'),
                                      CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END);
        PERFORM Sal.SP_KeepReservedStock(CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END, ARRAY[v_sale]);
    END LOOP;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Clr_ReceivedStock() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedStock AFTER INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Clr_ReceivedStock();
ALTER TABLE Tbl_Clr_DetailDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedStock;
COMMENT ON FUNCTION Rep.Trg_Clr_ReceivedStock IS
    'Keeps the stock, attribute stock and sale reserve of warehouse rows a receiving server applies. Trigger of Tbl_Clr_DetailDocument, fired only by the replication apply.';
COMMENT ON TRIGGER Trg_Rep_ReceivedStock ON Tbl_Clr_DetailDocument IS
    'Kept figures of received rows, fired only while replication applies changes (Rep.Trg_Clr_ReceivedStock).';
