-- Takes a purchase invoice's contract deductions away, in the caller's transaction as one step (right
-- 2150; the invoice locked, at the state the window loaded; none of its rows posted): every actual price's
-- share back to 0 and the withheld deductions deleted, so its prices may change again.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions(p_recno integer, p_loaded_state integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    h Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    h := dbo.Fun_Buy_LockDeductedInvoice(v_actor.Company, v_actor.UserID, p_recno, p_loaded_state, true);
    PERFORM dbo.SP_Buy_SpreadDeductions(v_actor.Company, h.IndexDocument, p_recno, NULL, NULL, true, true);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions IS
    'Takes a purchase invoice''s contract deductions back, one step under the invoice lock.';
