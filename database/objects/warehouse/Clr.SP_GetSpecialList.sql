-- The operands a formula may use: the session company's specials (the installation's role names the
-- company), with their kind as a number and in words and their name in formulas ("@SP" and the key).
DROP FUNCTION IF EXISTS Clr.SP_GetSpecialList(integer);
CREATE FUNCTION Clr.SP_GetSpecialList(p_company integer)
RETURNS TABLE (RecNo integer, IndexKind smallint, FarsiSpecial varchar, Kind text, LatinSpecial text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.RecNo, s.IndexKind, s.SpecialName, Clr.Fun_SpecialKindName(s.IndexKind), '@SP' || s.RecNo
      FROM Clr.Tbl_NewDefineSpecial s
     WHERE s.Company = CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END
     ORDER BY s.SpecialName, s.RecNo
$$;
GRANT EXECUTE ON FUNCTION Clr.SP_GetSpecialList(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_GetSpecialList IS
    'The specials a formula may name, with their kind and formula name. Called by TForm_Clr_DefineSpecialFormul.';
