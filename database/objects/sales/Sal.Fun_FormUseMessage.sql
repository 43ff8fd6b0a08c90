-- The refusal that names a use of Sal.Fun_FormUse.
CREATE OR REPLACE FUNCTION Sal.Fun_FormUseMessage(p_use integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_use WHEN 1 THEN 'از فرم انتخابی در معرفی فرآیندها استفاده شده است.'
                      WHEN 2 THEN 'از فرم انتخابی در شماره گذاری استفاده شده است.'
                      WHEN 3 THEN 'از فرم انتخابی در اسناد فروش استفاده شده است.' END
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_FormUseMessage(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_FormUseMessage IS
    'The message of a use of a sale form. Called by Sal.Trg_Sal_DefineForm_InUse and the sale-form window.';
