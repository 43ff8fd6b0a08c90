-- The first key of the session advisory lock that shows a voucher's edit mark alive (the second is the
-- voucher's RecNo).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_BusyKey(p_company integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT hashtext('Tbl_Acc_HeadDocumentAccounting.isBusy|' || p_company)
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_BusyKey IS
    'The advisory-lock key of a company''s voucher edit marks. Called by dbo.Fun_Acc_MarkHeldElsewhere, dbo.SP_Acc_TakeVoucher and dbo.SP_Acc_ReleaseVoucher.';
