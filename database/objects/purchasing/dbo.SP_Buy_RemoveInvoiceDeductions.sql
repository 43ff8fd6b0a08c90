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
    -- The shares are pricing's own write, also on a row the voucher has partly taken.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    UPDATE Tbl_Clr_DetailPrice p SET StatutoryDeductions = 0
      FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND p.Company = d.Company AND p.RefRecNo = d.DRecNo
       AND p.IndexKind = 2 AND coalesce(p.StatutoryDeductions, 0) <> 0;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    DELETE FROM Tbl_Buy_SelectDeductionsTreaty s
     WHERE s.Company = v_actor.Company AND s.RefRecNo = p_recno AND s.IndexDocument = h.IndexDocument;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_RemoveInvoiceDeductions IS
    'Takes a purchase invoice''s contract deductions back, one step under the invoice lock.';
