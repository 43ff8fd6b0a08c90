-- The forms of a software system (a top entry of the form catalogue, by its code) by the catalogue's own
-- tree, the system itself at depth 0. Of two top entries with one code the system is the one naming no form.
CREATE OR REPLACE FUNCTION Rep.Fun_SystemForms(p_system text)
RETURNS TABLE (Code text, Caption text, ParentCode text, Depth integer) LANGUAGE sql STABLE
SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE top AS (
        SELECT f.Id FROM Tbl_Main_FormSystems f
         WHERE f.Parent = 0 AND f.Code = p_system
         ORDER BY (coalesce(f.Name, '') = '') DESC, f.Id LIMIT 1),
    tree AS (
        SELECT f.Id, f.Code::text AS Code, coalesce(f.Caption, f.Name)::text AS Caption, NULL::text AS ParentCode,
               0 AS Depth
          FROM Tbl_Main_FormSystems f JOIN top t ON t.Id = f.Id
        UNION ALL
        SELECT f.Id, f.Code::text, coalesce(f.Caption, f.Name)::text, t.Code, t.Depth + 1
          FROM Tbl_Main_FormSystems f JOIN tree t ON f.Parent = t.Id
         WHERE t.Depth < 20 AND coalesce(f.Code, '') <> '')
    SELECT Code, Caption, ParentCode, Depth FROM tree
$$;
REVOKE ALL ON FUNCTION Rep.Fun_SystemForms(text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_SystemForms IS
    'The forms of a software system of the form catalogue. Called by Rep.SP_Rep_DefineAccessServer.';
