-- The depreciation rate and method in force in a state row of an asset, as the windows write it
-- (pAssDepCaption): "مستقیم " years " سال", "نزولی " percent " %" or "بدون روش"; the years of a
-- straight-line rule are the state row's own, a declining rule's percent is its rule's. p_kind is kept for
-- the callers' form (2: the text); the session's company only.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_NameGroup(p_company integer, p_state integer, p_kind integer)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE r.StyleDep WHEN 1 THEN 'مستقیم ' || m.Value || ' سال'
                           WHEN 2 THEN 'نزولی ' || r.Value || ' %'
                           WHEN 3 THEN 'بدون روش' ELSE '' END
      FROM Tbl_Ass_AssetModify m
      JOIN Tbl_Ass_SpeciesAsset s ON s.Company = m.Company AND s.RecNo = m.RNGroup
      JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep
     WHERE m.Company = p_company AND m.RecNo = p_state
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_NameGroup(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_NameGroup IS
    'The depreciation rate and method of an asset state row as text. Used by the asset card''s rate and method list.';
