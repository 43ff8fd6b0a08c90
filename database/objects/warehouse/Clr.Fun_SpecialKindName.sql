-- The list text of a special's kind.
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialKindName(p_kind integer)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT (ARRAY['عددی', 'اعشاری', 'تاریخ', 'رشته', 'منطقی', 'محاسباتی', 'واحد سنجشی', 'شمارنده'])[p_kind]
$$;
GRANT EXECUTE ON FUNCTION Clr.Fun_SpecialKindName(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_SpecialKindName IS
    'The list text of a special kind (1-8). Called by Clr.SP_GetSpecialList and the specials windows.';
