-- Serialises the writers of one company's sale forms until the transaction ends: the first free kind
-- number, the next code and the duplicate checks are read and written under it, so two clerks saving at
-- once never take one kind or one code.
CREATE OR REPLACE FUNCTION Sal.Fun_FormLock(p_company integer)
RETURNS void LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(hashtext('Sal.Tbl_DefineForm'), p_company)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_FormLock(integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_FormLock IS
    'Takes the lock of a company''s sale forms for the transaction. Called by the Sal functions that write sale forms.';
