-- A stored car invoice changed by any writer (the car invoice window, the sale window, the factor windows'
-- Sal.SP_SaveBelong, a direct statement): refused once its goods left the warehouse in a confirmed delivery,
-- and, when the change adds an optional factor, where its form and process let none be added
-- (Car.Fun_InvoiceRefusal). The sale save writes the header before its rows and factors, with this save's
-- valued factors already in its working tables and the stored ones still in place (it writes the
-- factors after): a factor in the first and not in the second is being added. Other updates of the header (status,
-- delivery marks, voucher, numbers) are no change of the invoice and pass.
CREATE OR REPLACE FUNCTION Car.Trg_InvoiceChange()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_adding boolean := false;
    v_refusal text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Car.Tbl_Invoice i WHERE i.RefDocument = OLD.RecNo OFFSET 0) i
        WHERE i.Company = OLD.Company) THEN
        RETURN NEW;
    END IF;
    -- A save stamps the header; the working tables hold only this transaction's rows.
    IF NEW.ModifyDate IS DISTINCT FROM OLD.ModifyDate
       AND to_regclass('pg_temp.tmp_sal_factors') IS NOT NULL AND to_regclass('pg_temp.tmp_sal_gifts') IS NOT NULL THEN
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_factors');
        PERFORM Main.SP_RequireOwnTempTable('tmp_sal_gifts');
        SELECT EXISTS (
                   SELECT 1 FROM (SELECT f.RefBelong FROM pg_temp.tmp_sal_factors f
                                  UNION SELECT g.RefBelong FROM pg_temp.tmp_sal_gifts g) n
                     JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineBelong d WHERE d.RecNo = n.RefBelong OFFSET 0) d
                         ON d.Company = OLD.Company
                    WHERE d.IndexDocumentUse = 2
                      AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                                       WHERE b.Company = OLD.Company AND b.RefRecNo = OLD.RecNo
                                         AND b.RefBelong = n.RefBelong)
                      AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailQtyBelong b
                                       WHERE b.Company = OLD.Company AND b.RefRecNo = OLD.RecNo
                                         AND b.RefBelong = n.RefBelong))
          INTO v_adding;
    END IF;
    v_refusal := Car.Fun_InvoiceRefusal(OLD.RecNo, v_adding, OLD.Company);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'TS003';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Car.Trg_InvoiceChange() FROM PUBLIC;

-- What the sale save writes of the header, its stamp among them: a save always moves it.
DROP TRIGGER IF EXISTS Trg_Car_InvoiceChange ON Sal.Tbl_HeadDocument;
CREATE TRIGGER Trg_Car_InvoiceChange BEFORE UPDATE ON Sal.Tbl_HeadDocument
    FOR EACH ROW
    WHEN ((OLD.FiscalYear, OLD.DocumentDate, OLD.RefCustomer, OLD.RefCellar, OLD.RefSaleCenter, OLD.RefSaleMethod,
           OLD.RefDeliverySite, OLD.RefProject, OLD.SerialNo, OLD.SumAmount, OLD.SumAdd, OLD.SumDeduct, OLD.SumTot,
           OLD.FullDes, OLD.ModifyDate)
          IS DISTINCT FROM
          (NEW.FiscalYear, NEW.DocumentDate, NEW.RefCustomer, NEW.RefCellar, NEW.RefSaleCenter, NEW.RefSaleMethod,
           NEW.RefDeliverySite, NEW.RefProject, NEW.SerialNo, NEW.SumAmount, NEW.SumAdd, NEW.SumDeduct, NEW.SumTot,
           NEW.FullDes, NEW.ModifyDate))
    EXECUTE FUNCTION Car.Trg_InvoiceChange();

COMMENT ON FUNCTION Car.Trg_InvoiceChange IS
    'Refuses a change of a car invoice after its confirmed delivery, or a factor added where its form and process allow none. Trigger function of Trg_Car_InvoiceChange.';
COMMENT ON TRIGGER Trg_Car_InvoiceChange ON Sal.Tbl_HeadDocument IS
    'A car invoice is not changed once delivered, nor takes a factor its form does not allow (Car.Trg_InvoiceChange).';
