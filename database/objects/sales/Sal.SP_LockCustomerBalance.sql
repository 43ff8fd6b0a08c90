-- Takes the lock of a customer's open balance: its base-currency row of Sal.Tbl_CustomerBalance, made when
-- missing. Every change of the customer's balance and every credit check of the customer takes it first,
-- so that two confirmations at once are weighed one after the other, each with the other's amount.
CREATE OR REPLACE FUNCTION Sal.SP_LockCustomerBalance(p_company integer, p_customer integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
DECLARE
    v_base integer := coalesce(dbo.Fun_Acc_BaseValuta(p_company), 0);
BEGIN
    INSERT INTO Sal.Tbl_CustomerBalance (Company, RefCustomer, RefValuta)
    VALUES (p_company, p_customer, v_base) ON CONFLICT DO NOTHING;
    PERFORM 1 FROM Sal.Tbl_CustomerBalance
      WHERE Company = p_company AND RefCustomer = p_customer AND RefValuta = v_base FOR UPDATE;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_LockCustomerBalance(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_LockCustomerBalance IS
    'Locks a customer''s open balance. Called by Sal.Trg_HeadDocument_Credit and Sal.Fun_CheckCreditCustomerOnDocumentSaving.';
