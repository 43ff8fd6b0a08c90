-- Warehouse rows issued against sale rows (IndexAdvert a sale kind) take from what those rows hold in
-- reserve, and give it back when they go: each change moves the kept reserved stock
-- (Sal.SP_KeepReservedStock) and the delivery status of those rows' documents (Sal.SP_SetDeliveryStatus), for
-- every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_ClrDetail_Reserve()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v record;
BEGIN
    -- Each operation reads only the transition tables it has.
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        FOR v IN SELECT n.Company, array_agg(DISTINCT n.RecNoAdvert) AS Rows FROM Clr_New_Rows n
                  WHERE n.IndexAdvert BETWEEN 3000 AND 3499 AND n.RecNoAdvert IS NOT NULL
                  GROUP BY n.Company ORDER BY n.Company LOOP
            PERFORM Sal.SP_KeepReservedStock(v.Company, v.Rows);
            PERFORM Sal.SP_SetDeliveryStatus(v.Company, v.Rows);
        END LOOP;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        FOR v IN SELECT o.Company, array_agg(DISTINCT o.RecNoAdvert) AS Rows FROM Clr_Old_Rows o
                  WHERE o.IndexAdvert BETWEEN 3000 AND 3499 AND o.RecNoAdvert IS NOT NULL
                  GROUP BY o.Company ORDER BY o.Company LOOP
            PERFORM Sal.SP_KeepReservedStock(v.Company, v.Rows);
            PERFORM Sal.SP_SetDeliveryStatus(v.Company, v.Rows);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_ClrDetail_Reserve() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_Reserve_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Clr_New_Rows FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Sal.Reserve'))
    EXECUTE FUNCTION Sal.Trg_ClrDetail_Reserve();
CREATE OR REPLACE TRIGGER Trg_Sal_Reserve_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_ClrDetail_Reserve();
CREATE OR REPLACE TRIGGER Trg_Sal_Reserve_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_ClrDetail_Reserve();

COMMENT ON FUNCTION Sal.Trg_ClrDetail_Reserve IS
    'Moves the kept reserved stock and the delivery status of the sale rows that warehouse rows are issued against. Trigger function of Trg_Sal_Reserve_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Sal_Reserve_Insert ON Tbl_Clr_DetailDocument IS 'Moves the sale rows'' kept reserved stock (Sal.Trg_ClrDetail_Reserve).';
COMMENT ON TRIGGER Trg_Sal_Reserve_Update ON Tbl_Clr_DetailDocument IS 'Moves the sale rows'' kept reserved stock (Sal.Trg_ClrDetail_Reserve).';
COMMENT ON TRIGGER Trg_Sal_Reserve_Delete ON Tbl_Clr_DetailDocument IS 'Moves the sale rows'' kept reserved stock (Sal.Trg_ClrDetail_Reserve).';
