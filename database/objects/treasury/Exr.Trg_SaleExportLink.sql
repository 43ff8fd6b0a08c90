-- A treasury line made from sales that is gone at the end of the transaction (its document deleted, or the
-- line dropped from it) takes the export back on the sales side: an invoice settled at issue (AdvertIndex
-- 3998) loses its settlement and is unpaid again; a receipt row (3999) sent by the export names no treasury
-- document any more and its receipt is open again. Deferred, so that a line written again under its key
-- inside the same transaction is not taken for gone.
CREATE OR REPLACE FUNCTION Exr.Trg_SaleExportLink()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF OLD.AdvertIndex IS NULL OR OLD.AdvertIndex NOT IN (3998, 3999)
       OR EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Exr_DetailDocument d WHERE d.DRecNo = OLD.DRecNo OFFSET 0) d
           WHERE d.Company = OLD.Company) THEN
        RETURN NULL;
    END IF;
    IF OLD.AdvertIndex = 3998 THEN
        PERFORM Sal.SP_InvoiceSettlementGone(OLD.Company, OLD.AdvertRecNo, OLD.DRecNo);
    ELSIF NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                       WHERE d.Company = OLD.Company AND d.AdvertIndex = 3999 AND d.AdvertRecNo = OLD.AdvertRecNo) THEN
        PERFORM Sal.SP_ReceiptExportGone(OLD.Company, OLD.AdvertRecNo, OLD.RefRecNo);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_SaleExportLink() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_SaleExportLink ON Tbl_Exr_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_SaleExportLink AFTER DELETE ON Tbl_Exr_DetailDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Exr.Trg_SaleExportLink();

COMMENT ON FUNCTION Exr.Trg_SaleExportLink IS
    'Takes an export of sales back when its treasury line is gone. Trigger function of Trg_SaleExportLink.';
COMMENT ON TRIGGER Trg_SaleExportLink ON Tbl_Exr_DetailDocument IS
    'Takes exports of sales back when their treasury lines are gone at commit (Exr.Trg_SaleExportLink).';
