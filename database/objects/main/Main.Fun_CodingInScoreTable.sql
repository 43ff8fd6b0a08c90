-- True when a score table of the company holds the coding as a cell's key: a detail column of a table whose
-- detail source there is the coding's type names it.
CREATE OR REPLACE FUNCTION Main.Fun_CodingInScoreTable(p_company integer, p_id integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM Main.Tbl_Codings c
          JOIN Main.Tbl_DefineTables t ON t.TblSystem = c.Company
                                      AND c.cType IN (t.TblDetail1, t.TblDetail2, t.TblDetail3, t.TblDetail4)
          JOIN Main.Tbl_FormsData f ON f.Company = t.TblSystem AND f.RefTable = t.ID
         WHERE c.Company = p_company AND c.ID = p_id
           AND ((t.TblDetail1 = c.cType AND f.D1 = c.ID::text) OR (t.TblDetail2 = c.cType AND f.D2 = c.ID::text)
             OR (t.TblDetail3 = c.cType AND f.D3 = c.ID::text) OR (t.TblDetail4 = c.cType AND f.D4 = c.ID::text)))
$$;
REVOKE ALL ON FUNCTION Main.Fun_CodingInScoreTable(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_CodingInScoreTable(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_CodingInScoreTable IS
    'True when a score table of the company holds the coding in a detail column onto its type. Read by the coding''s save and delete and by the coding window.';
