-- Whether a document kind's list of inventory kinds (comma-separated CodeKind values, as
-- Tbl_Clr_SetupDocuments keeps KindCellar and, for a counterpart warehouse, StateFormal) names a kind code,
-- codes compared as numbers are ("1" and "01" are one code); blank entries name none.
-- PL/pgSQL so that the session keeps the plan: an SQL function with a sub-select is not inlined, and is
-- planned again by each statement that calls it.
CREATE OR REPLACE FUNCTION Clr.Fun_CellarCodeListed(p_kinds text, p_code text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN ltrim(btrim(p_code), '0') IN (SELECT ltrim(btrim(c), '0') FROM unnest(string_to_array(p_kinds, ',')) c
                                          WHERE btrim(c) <> '');
END $$;

COMMENT ON FUNCTION Clr.Fun_CellarCodeListed IS
    'Whether a warehouse kind list names an inventory kind code. Called by Clr.Fun_CellarInKinds and dbo.Trg_Clr_CellarKind_InUse.';
