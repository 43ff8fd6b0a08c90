-- The advisory-lock key of a document's edit mark (the two-integer form: company's key space, document).
CREATE OR REPLACE FUNCTION Exr.Fun_EditMarkKey(p_company integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT hashtext('tbl_exr_headdocument.isbusy:' || p_company)
$$;

COMMENT ON FUNCTION Exr.Fun_EditMarkKey IS
    'First key of the advisory lock that marks a treasury document as being edited. Called by Exr.SP_LockDocument and the save and delete functions.';
