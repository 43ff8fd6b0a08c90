-- Why the voucher of a purchase invoice of the session's company may neither be issued nor taken back now
-- (dbo.Fun_Buy_PostedReceiptRefusal), empty when it may: the window asks before it opens the posting.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceVoucherRefusal(p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    RETURN coalesce(dbo.Fun_Buy_PostedReceiptRefusal(v_actor.Company, ARRAY[p_recno]), '');
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceVoucherRefusal(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_InvoiceVoucherRefusal(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceVoucherRefusal IS
    'Why a purchase invoice''s voucher may not be issued or taken back now, empty when it may. Called by BuyInvoiceLifecycleData::fVoucherRefusal.';
