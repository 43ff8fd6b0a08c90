-- Count n of a tag is incomplete: the method has that count and a row it lists has no value for it.
CREATE OR REPLACE FUNCTION Clr.Fun_CountIncomplete(p_company integer, p_header integer, p_count integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM Clr.Fun_TagCountRows(p_company, p_header, p_count) r WHERE NOT r.Counted);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountIncomplete(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CountIncomplete(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_CountIncomplete IS
    'Whether a count of a tag still lacks values. Called by the count checks and the count sheet.';
