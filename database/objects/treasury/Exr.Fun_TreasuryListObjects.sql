-- The treasury overview's objects of a company: cash boxes (kind 11), bank accounts (7), persons (2) and
-- companies (3), with their codes and names. It has no search path of its own so that its callers'
-- statements take it in whole.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryListObjects(p_company integer)
RETURNS TABLE (Kind smallint, Id integer, Code varchar, Name varchar)
LANGUAGE sql STABLE AS $$
    SELECT 11::smallint, c.RecNo, c.CodeCash::varchar, c.NameCash::varchar FROM dbo.Tbl_Acc_DefineCash c
     WHERE c.Company = p_company
    UNION ALL
    SELECT 7::smallint, a.RecNo, a.CodeAccount::varchar, a.NumberAccount::varchar FROM dbo.Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company
    UNION ALL
    SELECT f.StateFormal::smallint, f.RecNo, f.CodeFormal::varchar, f.NameFormal::varchar FROM dbo.View_Acc_ListFormal f
     WHERE f.Company = p_company AND f.StateFormal IN (2, 3)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryListObjects(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryListObjects IS
    'The treasury overview''s objects with their codes and names. Called by Exr.Fun_TreasuryMovementsOfUser and Exr.SP_Perusal.';
