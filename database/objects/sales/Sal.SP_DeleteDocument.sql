-- Deletes a stored sale document in the caller's transaction: under its header's lock, the status the
-- caller loaded, then every refusal of Sal.Fun_DeleteRefusal asked again; its amount and quantity factors,
-- one-off buyer data, its rows' serials and attributes, its rows and the header go together, and its basis
-- document is open for delivery again. The state triggers hold confirmed and posted documents for every
-- other writer. The installation role names the company.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteDocument(p_recno integer, p_loaded_status integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_refusal text;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    -- The process row is held while the document goes (its steps and state cannot change meanwhile).
    PERFORM 1 FROM Sal.Tbl_DefineProcess p WHERE p.Company = h.Company AND p.RecNo = h.RefProcess FOR SHARE;
    IF p_loaded_status IS DISTINCT FROM h.IndexStatus THEN
        PERFORM Sal.SP_RaiseDocumentError('وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد');
    END IF;
    v_refusal := Sal.Fun_DeleteRefusal(p_recno, h.Company);
    IF v_refusal = Sal.Fun_ProcessRightRefusal(h.RefProcess, h.RefForm, 'delete') THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'insufficient_privilege';
    ELSIF v_refusal IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_refusal);
    END IF;
    DELETE FROM Sal.Tbl_DetailBelong b WHERE b.Company = h.Company AND b.RefRecNo = h.RecNo;
    DELETE FROM Sal.Tbl_DetailQtyBelong b WHERE b.Company = h.Company AND b.RefRecNo = h.RecNo;
    DELETE FROM Sal.Tbl_OtherAddress a WHERE a.Company = h.Company AND a.RefRecNo = h.RecNo;
    DELETE FROM Tbl_Clr_SerialObject s
     WHERE s.Company = h.Company
       AND s.RefDRecNoSale IN (SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo);
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = h.Company
       AND s.RefDRecNoSale IN (SELECT d.DRecNo FROM Sal.Tbl_DetailDocument d
                                WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo);
    DELETE FROM Sal.Tbl_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo;
    DELETE FROM Sal.Tbl_HeadDocument d WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    -- The basis document's delivery status, from what is still open on its rows.
    IF h.RefPriorForm IS NOT NULL AND h.RefPriorForm > 0 THEN
        PERFORM Sal.SP_SetDeliveryStatus(h.Company, ARRAY(SELECT b.DRecNo FROM Sal.Tbl_DetailDocument b
                                                           WHERE b.Company = h.Company
                                                             AND b.RefRecNo = h.RefPriorForm));
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteDocument(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteDocument(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteDocument IS
    'Deletes a sale document with everything that hangs on it, after its rights and use checks. Called by SaleDocumentsData::pDelete.';
