-- The customer summary of the receipts window, in whole rials: open debt, unallocated receipts (never
-- below zero; with p_group those of the group's receipts), opening debt and opening receivable left. The
-- debts are made of sale amounts: empty for a user without right 3341.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptSummary(p_customer integer, p_group integer DEFAULT NULL,
                                                 p_company integer DEFAULT NULL)
RETURNS TABLE (Debt numeric, Claims numeric, OpeningDebt numeric, OpeningClaims numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    RETURN QUERY
    SELECT CASE WHEN v_amounts THEN round(b.Debt, 0) END, greatest(round(b.Claims, 0), 0),
           CASE WHEN v_amounts THEN round(b.OpeningDebt, 0) END, round(b.OpeningClaims, 0)
      FROM Sal.Fun_ReceiptBalances(v_actor.Company, p_customer, p_group) b;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptSummary(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptSummary(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptSummary IS
    'A customer''s debt, receivables and opening balances for the receipts window. Called by the receipts window.';
