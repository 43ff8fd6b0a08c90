-- On a receiving server the stock of received warehouse rows is kept here, from the rows themselves: the
-- stock table is never published (each server keeps its own figure, its own documents' and the received
-- ones'). The engine applies changes row by row and fires no statement trigger, so the sending server's
-- statement trigger (Clr.Trg_Clr_DetailStock) has this row trigger as its counterpart, which fires only
-- while changes are applied (ENABLE REPLICA). No negative-stock check: the sending server made it.
CREATE OR REPLACE FUNCTION Rep.Trg_Clr_ReceivedStock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    INSERT INTO Clr.Tbl_Stock AS s (Company, RNCellar, RNObject, RNPhysical, Qty)
    SELECT m.Company, m.RNCellar, m.RNObject, m.RNPhysical, sum(m.Qty)
      FROM (SELECT NEW.Company, NEW.DRNCellar, NEW.RNObject, coalesce(NEW.RNPhysical, 0),
                   Clr.Fun_KindDirection(NEW.DIndexDocument) * NEW.PriValue
             WHERE TG_OP <> 'DELETE'
            UNION ALL
            SELECT OLD.Company, OLD.DRNCellar, OLD.RNObject, coalesce(OLD.RNPhysical, 0),
                   -Clr.Fun_KindDirection(OLD.DIndexDocument) * OLD.PriValue
             WHERE TG_OP <> 'INSERT') AS m (Company, RNCellar, RNObject, RNPhysical, Qty)
     WHERE m.RNObject IS NOT NULL AND m.RNCellar IS NOT NULL AND m.Qty <> 0
     GROUP BY m.Company, m.RNCellar, m.RNObject, m.RNPhysical
    HAVING sum(m.Qty) <> 0
     ORDER BY 1, 2, 3, 4
    ON CONFLICT (Company, RNCellar, RNObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_Clr_ReceivedStock() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_Rep_ReceivedStock AFTER INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_Clr_ReceivedStock();
ALTER TABLE Tbl_Clr_DetailDocument ENABLE REPLICA TRIGGER Trg_Rep_ReceivedStock;
COMMENT ON FUNCTION Rep.Trg_Clr_ReceivedStock IS
    'Keeps the stock of warehouse rows a receiving server applies. Trigger of Tbl_Clr_DetailDocument, fired only by the replication apply.';
COMMENT ON TRIGGER Trg_Rep_ReceivedStock ON Tbl_Clr_DetailDocument IS
    'Stock of received rows, fired only while replication applies changes (Rep.Trg_Clr_ReceivedStock).';
