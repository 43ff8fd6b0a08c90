-- A settlement at issue is written only by the settlement (Sal.SP_SettleInvoice) and taken back only when the
-- treasury's line made of it is gone (Sal.SP_InvoiceSettlementGone), for every writer, the installation
-- role's direct statements too: both switch the rule 'Sal.InvoiceSettlement' off around their write.
CREATE OR REPLACE FUNCTION Sal.Trg_InvoiceSettlement_Write()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_RuleSwitchedOff('Sal.InvoiceSettlement') THEN
        RAISE EXCEPTION '%', 'تسویه فاکتور را تنها نحوه تسویه فاکتور ثبت و خزانه داری با حذف سند خود برمی گرداند.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('document %s', CASE WHEN TG_OP = 'DELETE' THEN OLD.RefSalDoc ELSE NEW.RefSalDoc END);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_InvoiceSettlement_Write() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_InvoiceSettlement_Write ON Sal.Tbl_InvoiceSettlement;
CREATE TRIGGER Trg_InvoiceSettlement_Write BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_InvoiceSettlement
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_InvoiceSettlement_Write();

COMMENT ON FUNCTION Sal.Trg_InvoiceSettlement_Write IS
    'Refuses writes of a settlement at issue outside its settlement and take-back. Trigger function of Trg_InvoiceSettlement_Write.';
COMMENT ON TRIGGER Trg_InvoiceSettlement_Write ON Sal.Tbl_InvoiceSettlement IS
    'Settlements at issue are written by their own steps only (Sal.Trg_InvoiceSettlement_Write).';
