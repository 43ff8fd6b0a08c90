-- The delivery status of the sale documents whose rows sale rows are built on (Sal.SP_SetDeliveryStatus):
-- sale rows built on sale rows (IndexAdvert a sale kind), as they come, change or go, for every writer;
-- warehouse rows are followed by Sal.Trg_ClrDetail_Reserve.
CREATE OR REPLACE FUNCTION Sal.Trg_DeliveryStatus()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Each operation reads only the transition tables it has.
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        PERFORM Sal.SP_SetDeliveryStatus(n.Company, array_agg(DISTINCT n.RecNoAdvert)) FROM Delivery_New_Rows n
          WHERE n.IndexAdvert BETWEEN 3000 AND 3499 AND n.RecNoAdvert IS NOT NULL GROUP BY n.Company;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        PERFORM Sal.SP_SetDeliveryStatus(o.Company, array_agg(DISTINCT o.RecNoAdvert)) FROM Delivery_Old_Rows o
          WHERE o.IndexAdvert BETWEEN 3000 AND 3499 AND o.RecNoAdvert IS NOT NULL GROUP BY o.Company;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DeliveryStatus() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryInsert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS Delivery_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryUpdate AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows NEW TABLE AS Delivery_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryDelete AFTER DELETE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();

COMMENT ON FUNCTION Sal.Trg_DeliveryStatus IS
    'Sets the delivery status of the sale documents whose rows later sale rows are built on. Trigger function of Trg_DetailDocument_DeliveryInsert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryInsert ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryUpdate ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryDelete ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
