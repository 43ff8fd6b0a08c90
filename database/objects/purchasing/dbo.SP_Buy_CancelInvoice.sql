-- Takes a confirmed purchase invoice back to temporary (right 1269), in one step: the warehouse's own
-- cancellation (Clr.SP_CancelConfirmDocument: the state the caller shows, the rows back to temporary, the
-- later system stock-count documents of its warehouse and their tags) on an invoice of the session's
-- company. A frozen invoice is refused by its trigger. Returns the new state.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_CancelInvoice(p_recno integer, p_loaded_state integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    PERFORM Clr.SP_RequireRight(1269);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_actor.Company AND h.RecNo = p_recno AND h.IndexDocument = 1169) THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_CancelConfirmDocument(p_recno, p_loaded_state, v_actor.Company);
    RETURN (SELECT h.IndexState FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_CancelInvoice(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_CancelInvoice(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_CancelInvoice IS
    'Takes a purchase invoice back from confirmation (right 1269); returns its new state. Called by BuyInvoiceLifecycleData::fCancel.';
