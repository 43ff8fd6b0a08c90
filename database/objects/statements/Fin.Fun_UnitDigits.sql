-- The digits of a statement's unit: rials 0, millions of rials 6, billions of rials 9.
CREATE OR REPLACE FUNCTION Fin.Fun_UnitDigits(p_base integer)
RETURNS integer LANGUAGE sql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE p_base WHEN 0 THEN 0 WHEN 1 THEN 6 WHEN 2 THEN 9 END
$$;
GRANT EXECUTE ON FUNCTION Fin.Fun_UnitDigits(integer) TO tarvanel_user;
COMMENT ON FUNCTION Fin.Fun_UnitDigits IS
    'Powers of ten of the statement units (baseType). Used by the holding report''s functions.';
