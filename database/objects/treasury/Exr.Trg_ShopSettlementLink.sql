-- A shop settlement line exported to a treasury line is freed again when that line is gone at the end of
-- the transaction (its document deleted, or the line dropped from it): its link to the treasury is
-- cleared, and the shop may change or export it again. Deferred, so that the treasury's save, which
-- writes a document's lines again under their keys, leaves the links of lines it kept.
CREATE OR REPLACE FUNCTION Exr.Trg_ShopSettlementLink()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Most lines were never a shop's: they switch no rule, as each switch leaves a row version that every
    -- later switch of the transaction reads again.
    IF EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Exr_DetailDocument d WHERE d.DRecNo = OLD.DRecNo OFFSET 0) d
        WHERE d.Company = OLD.Company)
       OR NOT EXISTS (SELECT 1 FROM Tbl_RecieveAndClearingDetails l
                       WHERE l.Company = OLD.Company AND l.AdvertExrDRecNo = OLD.DRecNo) THEN
        RETURN NULL;
    END IF;
    PERFORM Main.SP_SwitchRule('Sal.StoreExport', true);
    UPDATE Tbl_RecieveAndClearingDetails l
       SET AdvertExrDRecNo = NULL, ExrDocumentNo = 0, ExrIndexDocument = NULL, ExrRecNo = NULL
     WHERE l.Company = OLD.Company AND l.AdvertExrDRecNo = OLD.DRecNo;
    PERFORM Main.SP_SwitchRule('Sal.StoreExport', false);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_ShopSettlementLink() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_ShopSettlementLink ON Tbl_Exr_DetailDocument;
CREATE CONSTRAINT TRIGGER Trg_ShopSettlementLink AFTER DELETE ON Tbl_Exr_DetailDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Exr.Trg_ShopSettlementLink();

COMMENT ON FUNCTION Exr.Trg_ShopSettlementLink IS
    'Frees the shop settlement lines of a treasury line that is gone. Trigger function of Trg_ShopSettlementLink.';

COMMENT ON TRIGGER Trg_ShopSettlementLink ON Tbl_Exr_DetailDocument IS
    'Frees the shop settlement lines of a treasury line gone at commit (Exr.Trg_ShopSettlementLink).';
