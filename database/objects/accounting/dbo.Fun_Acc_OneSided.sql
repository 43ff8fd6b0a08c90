-- Whether a line's amounts are a debit or a credit, none negative, in rials and in currency alike (a line
-- of neither is the zero-line rule of dbo.Fun_Acc_CheckVoucherLine). The lines table holds the same rule as
-- a constraint.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_OneSided(p_debtor numeric, p_creditor numeric, p_vdebtor numeric,
                                                p_vcreditor numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_debtor, 0) >= 0 AND coalesce(p_creditor, 0) >= 0 AND coalesce(p_vdebtor, 0) >= 0
       AND coalesce(p_vcreditor, 0) >= 0 AND NOT (coalesce(p_debtor, 0) > 0 AND coalesce(p_creditor, 0) > 0)
       AND NOT (coalesce(p_vdebtor, 0) > 0 AND coalesce(p_vcreditor, 0) > 0)
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_OneSided IS
    'Whether a voucher line is a debit or a credit with no negative amount. Called by dbo.SP_Acc_SaveDocument and dbo.Fun_Acc_CheckVoucherLine.';
