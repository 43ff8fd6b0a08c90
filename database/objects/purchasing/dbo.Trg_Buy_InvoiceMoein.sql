-- The accounts of purchase invoice rows (AccRNMoein, AccDes) are written only by the invoice's account
-- assignment (dbo.SP_Buy_AssignInvoiceRows, dbo.SP_Buy_SaveInvoiceMoein) and kept by its save, which switch
-- this rule off ('Buy.InvoiceMoein') after their checks: a row inserted with an account, or an account
-- changed, by any other writer, the installation role's direct statements and the warehouse's own account
-- windows too, is refused.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceMoein()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (TG_OP = 'INSERT' AND (NEW.AccRNMoein IS NULL AND NEW.AccDes IS NULL))
       OR (TG_OP = 'UPDATE' AND (NEW.AccRNMoein, NEW.AccDes) IS NOT DISTINCT FROM (OLD.AccRNMoein, OLD.AccDes))
       OR Main.Fun_RuleSwitchedOff('Buy.InvoiceMoein') THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION '%', 'معین ردیف ' || coalesce(NEW.Row::text, '') || ' فاکتور خرید جز با معین گذاری اسناد تغییر نمی کند.'
        USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', NEW.DRecNo, NEW.RefRecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceMoein() FROM PUBLIC;

-- Called only for a row that brings an account or changes one: most rows bring none, and a call a row cost
-- more than the check.
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceMoein BEFORE INSERT ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.DIndexDocument = 1169 AND (NEW.AccRNMoein IS NOT NULL OR NEW.AccDes IS NOT NULL))
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceMoein();
CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceMoeinChange BEFORE UPDATE OF AccRNMoein, AccDes ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NEW.DIndexDocument = 1169
                       AND (NEW.AccRNMoein, NEW.AccDes) IS DISTINCT FROM (OLD.AccRNMoein, OLD.AccDes))
    EXECUTE FUNCTION dbo.Trg_Buy_InvoiceMoein();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceMoein IS
    'Refuses accounts of purchase invoice rows written outside the invoice''s account assignment. Trigger function of Trg_Buy_InvoiceMoein.';
COMMENT ON TRIGGER Trg_Buy_InvoiceMoein ON Tbl_Clr_DetailDocument IS
    'Accounts of purchase invoice rows only through the invoice''s account assignment (dbo.Trg_Buy_InvoiceMoein).';
COMMENT ON TRIGGER Trg_Buy_InvoiceMoeinChange ON Tbl_Clr_DetailDocument IS
    'Accounts of purchase invoice rows changed only through the invoice''s account assignment (dbo.Trg_Buy_InvoiceMoein).';
