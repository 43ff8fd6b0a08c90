-- The balances a year-end voucher would carry, debit and credit: refused when there are none or when they
-- do not balance (check_violation, which the callers answer with Tag 0). Shared by the accounting and the
-- group ledgers' year-end vouchers.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_YearEndBalanced(p_debit numeric, p_credit numeric)
RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_debit = 0 AND p_credit = 0 THEN
        RAISE EXCEPTION 'حسابی با مانده برای صدور سند وجود ندارد' USING ERRCODE = 'check_violation';
    END IF;
    IF p_debit <> p_credit THEN
        RAISE EXCEPTION 'مانده حسابهای شعبه تراز نیست و سند صادر نشد' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_YearEndBalanced(numeric, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearEndBalanced(numeric, numeric) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_YearEndBalanced IS
    'Refuses a year-end voucher without balances or with unbalanced ones. Called by the accounting and group year-end voucher functions.';
