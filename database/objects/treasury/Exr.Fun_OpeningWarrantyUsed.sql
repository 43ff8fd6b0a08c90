-- Why an opening guarantee letter may no longer change, null when it may: a later document of the letter's
-- side took it (an extension, return, due or cash-in).
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningWarrantyUsed(p_company integer, p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE WHEN Exr.Fun_WarrantyFollowed(p_company, p_recno) THEN 'ضمانت نامه در عملیات بعدی استفاده شده است.'
           END;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningWarrantyUsed(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningWarrantyUsed IS
    'Why an opening guarantee letter may no longer change. Called by Exr.SP_SaveOpening, Exr.SP_DeleteOpening and Exr.Fun_OpeningWarranties.';
