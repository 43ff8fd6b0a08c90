-- Refuses a balance reader's call for another company than the session user's, and for a bank account
-- (p_isbank 1) hidden from the session's user. The balance readers are definer functions, so that a cash
-- box's balance counts the lines of documents whose bank account the user may not read.
CREATE OR REPLACE FUNCTION Exr.SP_CheckBalanceReader(p_company integer, p_isbank smallint, p_account integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Exr.Fun_ActingUser(p_company) <> 0 AND p_isbank = 1
       AND p_account = ANY (dbo.Fun_Acc_HiddenAccountsBank()) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckBalanceReader(integer, smallint, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckBalanceReader IS
    'Refuses a balance of another company or of a bank account hidden from the user. Called by Exr.SP_Stock, Exr.Fun_StockLowest, Exr.Fun_StockCash and Exr.Fun_RecomputeBalances.';
