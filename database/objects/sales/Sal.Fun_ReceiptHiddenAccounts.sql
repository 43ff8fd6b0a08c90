-- The bank accounts the session's user may not use in a receipt: those the treasury's bank access hides
-- from the user (none before the treasury is installed). Only the receipt functions call it.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptHiddenAccounts()
RETURNS integer[] LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hidden integer[];
BEGIN
    IF to_regprocedure('dbo.fun_acc_hiddenaccountsbank()') IS NULL THEN
        RETURN '{}';
    END IF;
    EXECUTE 'SELECT dbo.Fun_Acc_HiddenAccountsBank()' INTO v_hidden;
    RETURN coalesce(v_hidden, '{}');
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptHiddenAccounts() FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ReceiptHiddenAccounts IS
    'Bank accounts hidden from the session user, for receipt rows. Called by Sal.SP_SaveRecieveInfo.';
