-- Refuses, inside the caller's transaction, a pricing (p_right 'Pricing') or a take-back ('Del_Pricing')
-- of a warehouse the session's user holds no such warehouse right for; every writer of the priced stock
-- card calls it for each warehouse it writes, those reached through transfers included.
CREATE OR REPLACE FUNCTION Clr.SP_RequirePricingCellar(p_cellar integer, p_right text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text := Clr.Fun_PricingCellarRefusal(ARRAY[p_cellar], p_right);
BEGIN
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RequirePricingCellar(integer, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_RequirePricingCellar IS
    'Raises insufficient_privilege unless the session user may price (or take back) the warehouse. Called by Clr.SP_PriceItem, Clr.SP_RollbackItem, Clr.SP_RoundPrice and Clr.SP_CardexRound.';
