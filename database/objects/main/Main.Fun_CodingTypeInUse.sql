-- True when the company's coding type has codings, form items or stored form records.
CREATE OR REPLACE FUNCTION Main.Fun_CodingTypeInUse(p_company integer, p_id integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Main.Tbl_Codings WHERE Company = p_company AND cType = p_id)
        OR EXISTS (SELECT 1 FROM Main.Tbl_FormItems WHERE Company = p_company AND RefForm = p_id)
        OR EXISTS (SELECT 1 FROM Main.Tbl_FormsObjectData WHERE Company = p_company AND RefForm = p_id)
$$;
REVOKE ALL ON FUNCTION Main.Fun_CodingTypeInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_CodingTypeInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_CodingTypeInUse IS
    'True when the company''s coding type has codings, form items or form records. Read by the coding type''s save and delete and by the coding window.';
