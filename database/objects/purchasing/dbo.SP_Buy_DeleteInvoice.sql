-- Deletes a stored purchase invoice of the session's company with its rows, their prices, attributes and
-- serials (right 2149, the warehouse's delete: Clr.SP_DeleteDocument): refused when its stored state is not
-- the one the caller shows, when it or a row is confirmed or priced, when a later document is based on one
-- of its rows; a frozen invoice by its trigger.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_DeleteInvoice(p_recno integer, p_loaded_state integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    PERFORM Clr.SP_RequireRight(2149);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_DeleteDocument(p_recno, p_loaded_state, v_actor.Company);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteInvoice(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteInvoice(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_DeleteInvoice IS
    'Deletes a purchase invoice and its rows (right 2149). Called by BuyInvoiceLifecycleData::fDelete.';
