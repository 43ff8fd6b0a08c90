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

COMMENT ON FUNCTION Sal.SP_SetDeliveryStatus IS
    'Sets the delivery status of the sale documents owning the given rows from what is still open on them. Called by Sal.Trg_DeliveryStatus, Sal.Trg_ClrDetail_Reserve and Sal.SP_DeleteDocument.';
