-- A purchase invoice's (1167-1169) withheld contract deductions stay as they are for every writer (the
-- installation role's direct statements, the deductions' allocation and take-back, a contract's save)
-- once a voucher carries any of its rows (a stock-card row with its voucher number): the posting credited them with its first voucher, so a change
-- would leave the ledger and the invoice apart. The voucher is taken back first.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_InvoiceDeductionsHeld()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_doc record;
BEGIN
    FOR v_doc IN
        SELECT x.Company, x.RefRecNo FROM (SELECT OLD.Company, OLD.RefRecNo, OLD.IndexDocument WHERE TG_OP <> 'INSERT'
                                           UNION
                                           SELECT NEW.Company, NEW.RefRecNo, NEW.IndexDocument WHERE TG_OP <> 'DELETE') x
         WHERE x.IndexDocument BETWEEN 1167 AND 1169
    LOOP
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                        JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                       WHERE d.Company = v_doc.Company AND d.RefRecNo = v_doc.RefRecNo AND c.AdvertNo > 0) THEN
            RAISE EXCEPTION '%', 'کسورات قانونی سندی که سند حسابداری آن صادر شده است تغییر نمی کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_doc.RefRecNo);
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_InvoiceDeductionsHeld() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_InvoiceDeductionsHeld BEFORE INSERT OR UPDATE OR DELETE
    ON dbo.Tbl_Buy_SelectDeductionsTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_InvoiceDeductionsHeld();

COMMENT ON FUNCTION dbo.Trg_Buy_InvoiceDeductionsHeld IS
    'Holds a posted purchase invoice''s withheld contract deductions for every writer. Trigger function of Trg_Buy_InvoiceDeductionsHeld.';
COMMENT ON TRIGGER Trg_Buy_InvoiceDeductionsHeld ON dbo.Tbl_Buy_SelectDeductionsTreaty IS
    'A posted purchase invoice''s deductions stay (dbo.Trg_Buy_InvoiceDeductionsHeld).';
