-- What a sale document's settlement rows pay, with its settlement at issue (Sal.Tbl_InvoiceSettlement,
-- written under the same lock), never passes its total, for every writer, also when two
-- sessions settle it at once: the document's row is locked and the sum read again under the lock. A
-- settlement names a document of its own customer.
CREATE OR REPLACE FUNCTION Sal.Trg_ReceiptAndRefined_Limit()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_doc record;
    v_settled numeric;
BEGIN
    SELECT h.RefCustomer, h.SumTot, h.DocumentNo INTO v_doc FROM Sal.Tbl_HeadDocument h
     WHERE h.RecNo = NEW.RefSalDoc AND h.Company + 0 = NEW.Company FOR NO KEY UPDATE;
    IF NOT FOUND OR v_doc.RefCustomer IS DISTINCT FROM NEW.RefCustomer THEN
        RAISE EXCEPTION '%', 'سند تسویه شده از اسناد همین مشتری نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RefSalDoc);
    END IF;
    SELECT sum(r.Num) INTO v_settled FROM Sal.Tbl_ReceiptAndRefined r
     WHERE r.Company = NEW.Company AND r.RefSalDoc = NEW.RefSalDoc AND r.TaypeIndex = 1;
    v_settled := coalesce(v_settled, 0) + coalesce((SELECT i.Rial FROM (SELECT * FROM Sal.Tbl_InvoiceSettlement i
                                                                                WHERE i.RefSalDoc = NEW.RefSalDoc OFFSET 0) i
                                                    WHERE i.Company = NEW.Company), 0);
    IF round(coalesce(v_settled, 0), 0) > round(coalesce(v_doc.SumTot, 0), 0) THEN
        RAISE EXCEPTION '%', 'مبلغ تسویه شده فاکتور شماره ' || coalesce(v_doc.DocumentNo::text, '')
                             || ' از مبلغ آن بیشتر می شود.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RefSalDoc);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_ReceiptAndRefined_Limit() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_ReceiptAndRefined_Limit AFTER INSERT OR UPDATE ON Sal.Tbl_ReceiptAndRefined
    FOR EACH ROW WHEN (NEW.TaypeIndex = 1 AND NEW.RefSalDoc IS NOT NULL)
    EXECUTE FUNCTION Sal.Trg_ReceiptAndRefined_Limit();

COMMENT ON FUNCTION Sal.Trg_ReceiptAndRefined_Limit IS
    'Refuses a settlement that takes a sale document past its total, under the document''s lock. Trigger function of Trg_ReceiptAndRefined_Limit.';
COMMENT ON TRIGGER Trg_ReceiptAndRefined_Limit ON Sal.Tbl_ReceiptAndRefined IS
    'A document''s settlements never pass its total (Sal.Trg_ReceiptAndRefined_Limit).';
