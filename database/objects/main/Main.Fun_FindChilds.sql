-- The rows of the rights catalogue below a node (the node itself not among them), each with its parent;
-- p_depth levels deep, or all of them with 0.
CREATE OR REPLACE FUNCTION Main.Fun_FindChilds(p_root integer, p_depth integer DEFAULT 0)
RETURNS TABLE (RecNo integer, ParentID integer, Name varchar, acType smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH RECURSIVE tree (RecNo, ParentID, Name, acType, Depth) AS (
        SELECT f.RecNo, f.acParent, f.acName::varchar, f.acType, 1
          FROM Main.Tbl_SystemActionForms f
         WHERE f.acParent = p_root AND f.RecNo <> p_root
        UNION ALL
        SELECT f.RecNo, f.acParent, f.acName::varchar, f.acType, t.Depth + 1
          FROM Main.Tbl_SystemActionForms f
          JOIN tree t ON f.acParent = t.RecNo
         WHERE f.RecNo <> f.acParent AND (p_depth <= 0 OR t.Depth < p_depth)
    ) CYCLE RecNo SET InCycle USING Path
    SELECT t.RecNo, t.ParentID, t.Name, t.acType FROM tree t WHERE NOT t.InCycle AND t.RecNo <> p_root
$$;
REVOKE ALL ON FUNCTION Main.Fun_FindChilds(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.Fun_FindChilds(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.Fun_FindChilds IS
    'The rows of the rights catalogue below a node, with their parents. Called by the rights editor.';
