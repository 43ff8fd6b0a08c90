-- Copies the breakdown of item p_item (kind p_kind) by making method p_method, every level, beneath each of
-- the receiving nodes p_targets, whose paths are p_paths and whose trees' products are p_products (arrays of
-- one length). Each copy gets new keys from the key generator (one block for all), Parent the copy of its
-- parent (the receiving node for the root's direct components), patch its new parent's path, "_" and its new
-- key, RNProduct the receiving tree's product; the other columns are the source's. Returns the number of rows
-- written (0 when the item has no breakdown by that method). The caller's role writes the rows.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_CopyBreakdown(p_company integer, p_targets integer[], p_paths text[],
                                                     p_products integer[], p_item integer, p_kind integer,
                                                     p_method integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_root integer;
    v_size integer;
    v_first integer;
    v_written integer;
BEGIN
    SELECT t.id INTO v_root FROM Tbl_Por_NewProductTree t
     WHERE t.Company = p_company AND t.Parent = 0 AND t.RNObject = p_item AND t.KindOfService = p_kind
       AND t.MethodsCode = p_method;
    IF v_root IS NULL OR coalesce(cardinality(p_targets), 0) = 0 THEN
        RETURN 0;
    END IF;
    CREATE TEMP TABLE Tmp_Por_Source ON COMMIT DROP AS
    WITH RECURSIVE s AS (
        SELECT t.id, t.Parent, 1 AS depth FROM Tbl_Por_NewProductTree t
         WHERE t.Company = p_company AND t.Parent = v_root
        UNION ALL
        SELECT t.id, t.Parent, s.depth + 1 FROM s
          JOIN Tbl_Por_NewProductTree t ON t.Company = p_company AND t.Parent = s.id
         WHERE s.depth < 64)
    SELECT s.id, s.Parent, (row_number() OVER (ORDER BY s.depth, s.id))::integer - 1 AS position FROM s;
    SELECT count(*) INTO v_size FROM Tmp_Por_Source;
    IF v_size = 0 THEN
        DROP TABLE Tmp_Por_Source;
        RETURN 0;
    END IF;
    v_first := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Por_NewProductTree', v_size * cardinality(p_targets));

    INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, RNProduct, MethodsCode,
                                        MethodsTitle, ProductStatus, RNScruple, ConSumption, Overheadtime, RNProject,
                                        Timewage, TimewageMin, TimewageSec, TimeMachine, TimeMachineMin,
                                        TimeMachineSec, Lock)
    WITH RECURSIVE g AS (
        SELECT g.target, g.path, g.product, g.ord FROM unnest(p_targets, p_paths, p_products) WITH ORDINALITY
                                                       AS g (target, path, product, ord)),
    k AS (
        SELECT g.ord, s.id, s.Parent, v_first + (g.ord - 1)::integer * v_size + s.position AS newid
          FROM g CROSS JOIN Tmp_Por_Source s),
    p AS (
        SELECT k.ord, k.id, k.newid, g.target AS newparent, g.path || '_' || k.newid AS path, g.product
          FROM k JOIN g ON g.ord = k.ord WHERE k.Parent = v_root
        UNION ALL
        SELECT k.ord, k.id, k.newid, p.newid, p.path || '_' || k.newid, p.product
          FROM p JOIN k ON k.ord = p.ord AND k.Parent = p.id)
    SELECT t.Company, p.newid, p.newparent, p.path, t.RNObject, t.KindOfService, p.product, t.MethodsCode,
           t.MethodsTitle, t.ProductStatus, t.RNScruple, t.ConSumption, t.Overheadtime, t.RNProject, t.Timewage,
           t.TimewageMin, t.TimewageSec, t.TimeMachine, t.TimeMachineMin, t.TimeMachineSec, t.Lock
      FROM p JOIN Tbl_Por_NewProductTree t ON t.Company = p_company AND t.id = p.id;
    GET DIAGNOSTICS v_written = ROW_COUNT;
    DROP TABLE Tmp_Por_Source;
    RETURN v_written;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_CopyBreakdown(integer, integer[], text[], integer[], integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_CopyBreakdown(integer, integer[], text[], integer[], integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_CopyBreakdown IS
    'Copies a breakdown beneath several receiving nodes at once. Called by dbo.SP_Por_AddNodeTree and dbo.SP_Por_UpdateNodeTree.';
