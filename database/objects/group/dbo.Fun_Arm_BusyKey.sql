-- The first key of the session advisory lock that shows an edit mark of a company's group-ledger voucher
-- alive (the second is the voucher's RecNo).
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_BusyKey(p_company integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT hashtext('Tbl_Arm_HeadDocumentAccounting.isbusy|' || p_company)
$$;

COMMENT ON FUNCTION dbo.Fun_Arm_BusyKey IS
    'The advisory-lock key of a company''s group-ledger edit marks. Called by dbo.Fun_Arm_BusyHeld and dbo.SP_Arm_TakeDocument.';
