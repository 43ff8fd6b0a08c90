-- Copies the breakdown of item p_item (kind p_kind) by making method p_method, every level, beneath node
-- p_target (path p_path) of the company's trees, the copied rows naming p_product as their tree's product.
-- Returns the rows written; nothing when the item has no such breakdown. The caller's rights write the rows.
CREATE OR REPLACE FUNCTION dbo.SP_Por_AddNodeTree(p_target integer, p_kind integer, p_product integer,
                                                  p_item integer, p_path text, p_company integer,
                                                  p_method integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Por_TreeLock(p_company);
    RETURN dbo.Fun_Por_CopyBreakdown(p_company, ARRAY[p_target], ARRAY[p_path], ARRAY[p_product], p_item, p_kind,
                                     p_method);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_AddNodeTree(integer, integer, integer, integer, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_AddNodeTree(integer, integer, integer, integer, text, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_AddNodeTree IS
    'Copies a product''s breakdown beneath a node. Called by the product tree window''s copy (TDm_Por_ProductTree::SaveCopyProduct).';
