-- True when a form record of the company stores the coding (a coding item onto its type holds its key).
CREATE OR REPLACE FUNCTION Main.Fun_CodingInUse(p_company integer, p_id integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM Main.Tbl_Codings c
          JOIN Tbl_Fee_BehoofMaster b ON b.Company = c.Company AND b.LinkedCodingTable = c.cType
                                     AND b.INTypeIndex = 7
          JOIN Main.Tbl_FormsObjectData o ON o.Company = b.Company AND o.RefBehoof = b.BehoofCode
         WHERE c.Company = p_company AND c.ID = p_id AND btrim(o.Data) = c.ID::text)
$$;
REVOKE ALL ON FUNCTION Main.Fun_CodingInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_CodingInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_CodingInUse IS
    'True when a form record of the company stores the coding. Read by the coding''s save and delete and by the coding window.';
