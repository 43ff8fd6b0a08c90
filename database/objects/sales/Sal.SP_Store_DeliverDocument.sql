-- Issues the warehouse delivery of the sale document a shop document was sent as, in the caller's
-- transaction (the caller runs it in a transaction of its own, after the sending's, so that a failed delivery
-- leaves the document sent): a sale document still temporary is confirmed first through the sale's own status
-- step (Sal.SP_SetDocumentStatus, its rights and checks), then delivered through the sale's delivery
-- (Sal.SP_SaveDocSellar), which writes the notes with the warehouse's own save: stock never goes below zero,
-- also when two tills deliver the last unit at once (the second waits on the stock row and is refused).
-- Right 3104. Refusals (TS001): not sent, already delivered, and whatever the status step and the delivery
-- refuse; a warehouse numbered by hand without p_document_no raises "MyDocumentNo" (TS002).
-- Result: the delivery's messages, one line a note.
CREATE OR REPLACE FUNCTION Sal.SP_Store_DeliverDocument(p_id integer, p_document_no integer DEFAULT 0,
                                                        p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_Store_HeadDocument%ROWTYPE;
    s Sal.Tbl_HeadDocument%ROWTYPE;
BEGIN
    IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3104) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Held against a take-back meanwhile.
    SELECT * INTO h FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = v_actor.Company AND d.Id = p_id FOR SHARE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    IF h.AdvertNo IS NOT NULL THEN
        SELECT * INTO s FROM Sal.Tbl_HeadDocument d WHERE d.Company = h.Company AND d.RecNo = h.AdvertNo FOR UPDATE;
    END IF;
    IF s.RecNo IS NULL THEN
        PERFORM Sal.SP_RaiseDocumentError('فاکتور انتخابی در وضعیت تایید قرار ندارد!');
    END IF;
    IF coalesce(s.IndexSell, 0) = 3 THEN
        PERFORM Sal.SP_RaiseDocumentError('قبلا حواله صادر شده است');
    END IF;
    IF s.IndexStatus = 1 THEN
        PERFORM Sal.SP_SetDocumentStatus(s.RecNo, 1, NULL, 1, h.Company);
    END IF;
    RETURN Sal.SP_SaveDocSellar(s.RecNo, coalesce(p_document_no, 0), h.Company);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_DeliverDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_DeliverDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_DeliverDocument IS
    'Issues the warehouse delivery of the sale document a shop document was sent as. Called by StoreSendData::fDeliver.';
