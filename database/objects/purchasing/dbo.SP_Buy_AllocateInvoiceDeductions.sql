-- Withholds the contract deductions of a purchase invoice (its header's RefTreaty) and spreads their total
-- over its rows' actual prices (StatutoryDeductions), in proportion to each row's cost, to the rial (the
-- rials left over to the largest fractions), in the caller's transaction as one step: right 2150 for the
-- session's own user and company; the invoice locked, at the state the window loaded, confirmed or priced;
-- refused when any of its rows is posted (every row, not one), a row has no actual price, or the total is
-- not above 0 or passes the invoice's cost. The deductions chosen are checked as the service purchase's
-- (dbo.SP_Buy_ChosenDeductions; null spreads the withheld ones again) and replace the invoice's
-- (IndexCost 2, by amount). Returns the total.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(p_recno integer, p_loaded_state integer,
                                                                p_deductions jsonb)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    h := dbo.Fun_Buy_LockDeductedInvoice(v_company, v_actor.UserID, p_recno, p_loaded_state, false);
    RETURN dbo.SP_Buy_SpreadDeductions(v_company, h.IndexDocument, p_recno, h.RefTreaty, p_deductions, true);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AllocateInvoiceDeductions IS
    'Withholds contract deductions on a purchase invoice and spreads them over its actual prices to the rial, one step under the invoice lock.';
