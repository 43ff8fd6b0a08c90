-- The treasury overview's objects of a company with the codes p_codes (null: all): cash boxes (kind 11), bank
-- accounts (7), persons (2) and companies (3), with their codes and names. PL/pgSQL keeps its plan for the
-- session, so that the statements that read it do not plan the lists of detail accounts each time.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryListObjects(p_company integer, p_codes text[])
RETURNS TABLE (Kind smallint, Id integer, Code varchar, Name varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT 11::smallint, c.RecNo, c.CodeCash::varchar, c.NameCash::varchar FROM Tbl_Acc_DefineCash c
     WHERE c.Company = p_company AND (p_codes IS NULL OR c.CodeCash::varchar = ANY (p_codes))
    UNION ALL
    SELECT 7::smallint, a.RecNo, a.CodeAccount::varchar, a.NumberAccount::varchar FROM Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND (p_codes IS NULL OR a.CodeAccount::varchar = ANY (p_codes))
    UNION ALL
    SELECT f.StateFormal::smallint, f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar FROM View_Acc_ListFormal f
     WHERE f.Company = p_company AND f.StateFormal IN (2, 3)
       AND (p_codes IS NULL OR f.CodeFormal::varchar = ANY (p_codes));
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryListObjects(integer, text[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryListObjects IS
    'The treasury overview''s objects with their codes and names. Called by Exr.Fun_TreasuryMovementsOfUser, Exr.SP_Perusal and Exr.SP_Circuit.';
