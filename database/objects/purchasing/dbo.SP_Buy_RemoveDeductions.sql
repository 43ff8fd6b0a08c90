-- Takes a service purchase document's contract deductions away, in the caller's transaction as one step
-- (right 2106; the document visible, locked, at the state the window loaded; none of its rows posted):
-- every actual price's share back to 0 and the withheld deductions deleted.
DROP FUNCTION IF EXISTS dbo.SP_Buy_RemoveDeductions(integer, integer);
CREATE FUNCTION dbo.SP_Buy_RemoveDeductions(p_recno integer, p_loaded_state integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Buy_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, p_recno, p_loaded_state);
    PERFORM dbo.SP_Buy_RequireDeductible(v_company, h, true);
    PERFORM dbo.SP_Buy_SpreadDeductions(v_company, h.IndexDocument, p_recno, NULL, NULL, false, true);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_RemoveDeductions(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_RemoveDeductions(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_RemoveDeductions IS
    'Takes the contract deductions of a service purchase document away, shares and withheld rows, one step under the document lock. Called by BuyServicePricing::fRemoveDeductions.';
