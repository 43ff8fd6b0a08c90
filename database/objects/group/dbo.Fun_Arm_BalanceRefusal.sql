-- The refusal of a temporary group-ledger voucher's sums: unbalanced, or without an amount; null when they
-- pass. One text for the save, which names it before the lines, and the commit's check of every writer.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_BalanceRefusal(p_debit numeric, p_credit numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_debit <> p_credit THEN 'سند براي موقت شدن تراز نمي باشد.(ریالی)'
                WHEN p_debit = 0 THEN 'مبلغ سند را وارد کنيد.' END
$$;

COMMENT ON FUNCTION dbo.Fun_Arm_BalanceRefusal IS
    'The refusal of a temporary group voucher''s debit and credit sums, or null. Called by dbo.SP_Arm_SaveDocument and dbo.Trg_Arm_DocumentCommitChecks.';
