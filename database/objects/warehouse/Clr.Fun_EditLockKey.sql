-- The first key of the session advisory locks that hold the edit locks of a company's warehouse documents
-- (the second is the document's RecNo); positive, so that pg_locks shows it as it is.
CREATE OR REPLACE FUNCTION Clr.Fun_EditLockKey(p_company integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT 1100000000 + p_company
$$;

COMMENT ON FUNCTION Clr.Fun_EditLockKey IS
    'The advisory lock key of the edit locks of a company''s warehouse documents. Called by Clr.SP_LockDocument and Clr.Fun_EditLockHeld.';
