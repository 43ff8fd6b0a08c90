-- The delivery status of a sale document (IndexDeliveryStatus: 1 in progress, 2 completed) follows what later
-- documents take of its rows, for every writer: when sale or warehouse rows built on its rows come, change or
-- go, it is 2 once nothing is open on any of its rows that is not void (Sal.Fun_BasisOpen), else 1. A
-- document that issued its own delivery notes (IndexSell 3) keeps the marks its delivery gives.
CREATE OR REPLACE FUNCTION Sal.SP_SetDeliveryStatus(p_company integer, p_rows integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h record;
    v_status integer;
BEGIN
    FOR h IN SELECT DISTINCT x.RecNo, x.IndexDocument FROM Sal.Tbl_DetailDocument d
               JOIN Sal.Tbl_HeadDocument x ON x.Company = d.Company AND x.RecNo = d.RefRecNo
              WHERE d.Company = p_company AND d.DRecNo = ANY (p_rows) AND coalesce(x.IndexSell, 1) <> 3
              ORDER BY x.RecNo LOOP
        SELECT CASE WHEN count(*) > 0 AND count(*) FILTER (WHERE o.OpenQty > 0) = 0 THEN 2 ELSE 1 END
          INTO v_status
          FROM Sal.Fun_BasisOpen(p_company, h.IndexDocument,
                                 ARRAY(SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                        WHERE d.Company = p_company AND d.RefRecNo = h.RecNo
                                          AND coalesce(d.DIndexStatus, 1) <> 3)) o;
        UPDATE Sal.Tbl_HeadDocument x SET IndexDeliveryStatus = v_status
         WHERE x.Company = p_company AND x.RecNo = h.RecNo AND x.IndexDeliveryStatus IS DISTINCT FROM v_status;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetDeliveryStatus(integer, integer[]) FROM PUBLIC;

-- The basis rows (of a sale kind) that the changed rows name, old and new, per company.
CREATE OR REPLACE FUNCTION Sal.Trg_DeliveryStatus()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v record;
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        FOR v IN SELECT n.Company, array_agg(DISTINCT n.RecNoAdvert) AS Rows FROM Delivery_New_Rows n
                  WHERE n.IndexAdvert BETWEEN 3000 AND 3499 AND n.RecNoAdvert IS NOT NULL
                  GROUP BY n.Company ORDER BY n.Company LOOP
            PERFORM Sal.SP_SetDeliveryStatus(v.Company, v.Rows);
        END LOOP;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        FOR v IN SELECT o.Company, array_agg(DISTINCT o.RecNoAdvert) AS Rows FROM Delivery_Old_Rows o
                  WHERE o.IndexAdvert BETWEEN 3000 AND 3499 AND o.RecNoAdvert IS NOT NULL
                  GROUP BY o.Company ORDER BY o.Company LOOP
            PERFORM Sal.SP_SetDeliveryStatus(v.Company, v.Rows);
        END LOOP;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DeliveryStatus() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DeliveryStatus_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Delivery_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_Sal_DeliveryStatus_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows NEW TABLE AS Delivery_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_Sal_DeliveryStatus_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryInsert AFTER INSERT ON Sal.Tbl_DetailDocument
    REFERENCING NEW TABLE AS Delivery_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryUpdate AFTER UPDATE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows NEW TABLE AS Delivery_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();
CREATE OR REPLACE TRIGGER Trg_DetailDocument_DeliveryDelete AFTER DELETE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Delivery_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DeliveryStatus();

COMMENT ON FUNCTION Sal.SP_SetDeliveryStatus IS
    'Sets the delivery status of the sale documents owning the given rows from what is still open on them. Called by Sal.Trg_DeliveryStatus.';
COMMENT ON FUNCTION Sal.Trg_DeliveryStatus IS
    'Sets the delivery status of the sale documents whose rows later sale or warehouse rows are built on. Trigger function of the delivery status triggers.';
COMMENT ON TRIGGER Trg_Sal_DeliveryStatus_Insert ON Tbl_Clr_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_Sal_DeliveryStatus_Update ON Tbl_Clr_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_Sal_DeliveryStatus_Delete ON Tbl_Clr_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryInsert ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryUpdate ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
COMMENT ON TRIGGER Trg_DetailDocument_DeliveryDelete ON Sal.Tbl_DetailDocument IS 'The basis sale documents'' delivery status (Sal.Trg_DeliveryStatus).';
