-- Withholds contract deductions on a service purchase document and spreads their total over its rows'
-- actual prices (RialDiscountGeneric), in proportion to each row's net amount, in the caller's transaction
-- as one step (right 2106; the document visible to the user, locked, at the state the window loaded):
-- - p_deductions: [{"advertrecno": deduction, "sumdeductions": amount}, ...], each a deduction of the
--   document's contract, chosen once, its amount in whole units between 0 and its percentage of the
--   document's net amount; null keeps the deductions the document withholds and spreads them again;
-- - refused when a row of the document is posted (every row, not one), a row has no actual price, or the
--   total is not above 0 or passes the document's net amount;
-- - the shares keep every rial: each row its whole share, the rials left over one each to the rows with
--   the largest fractions (the earlier row first), so they add up to the total.
-- The withheld deductions replace the document's (IndexCost 2, by amount). Returns the total.
DROP FUNCTION IF EXISTS dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_AllocateDeductions(p_recno integer, p_loaded_state integer, p_deductions jsonb)
RETURNS numeric LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    h Tbl_Buy_HeadDocument%ROWTYPE;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, p_recno, p_loaded_state);
    PERFORM dbo.SP_Buy_RequireDeductible(v_company, h);

    RETURN dbo.SP_Buy_SpreadDeductions(v_company, h.IndexDocument, p_recno,
                                       CASE WHEN h.TypeBase = 1 THEN h.RefDocument END, p_deductions, false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AllocateDeductions(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AllocateDeductions IS
    'Withholds contract deductions on a service purchase document and spreads them over its actual prices to the rial, one step under the document lock. Called by BuyServicePricing::fAllocateDeductions.';
