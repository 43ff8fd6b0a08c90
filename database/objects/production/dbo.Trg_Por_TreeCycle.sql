-- A product never stands in its own tree: a node whose item is the item of a node above it would make every
-- copy of the breakdown recurse without end. Checked for every writer, against the rows as the statement
-- left them; the tree functions edit one company's trees one writer at a time (an advisory lock).
CREATE OR REPLACE FUNCTION dbo.Fun_Por_TreeCycle() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (
        WITH RECURSIVE up AS (
            SELECT n.Company, n.id, n.Parent, n.RNObject, n.KindOfService, n.MethodsCode, 1 AS depth
              FROM new_rows n WHERE n.Parent <> 0
            UNION ALL
            SELECT up.Company, p.id, p.Parent, up.RNObject, up.KindOfService, up.MethodsCode, up.depth + 1
              FROM up JOIN dbo.Tbl_Por_NewProductTree p ON p.Company = up.Company AND p.id = up.Parent
             WHERE up.depth < 64)
        SELECT 1 FROM up
          JOIN dbo.Tbl_Por_NewProductTree a ON a.Company = up.Company AND a.id = up.Parent
         WHERE (a.RNObject = up.RNObject AND a.KindOfService = up.KindOfService) OR up.depth >= 64)
    THEN
        RAISE EXCEPTION 'کالا نمی تواند زیر مجموعه خودش باشد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_TreeCycle() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Por_TreeCycle_Insert ON dbo.Tbl_Por_NewProductTree;
CREATE TRIGGER Trg_Por_TreeCycle_Insert AFTER INSERT ON dbo.Tbl_Por_NewProductTree
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Por_TreeCycle();
DROP TRIGGER IF EXISTS Trg_Por_TreeCycle_Update ON dbo.Tbl_Por_NewProductTree;
CREATE TRIGGER Trg_Por_TreeCycle_Update AFTER UPDATE ON dbo.Tbl_Por_NewProductTree
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Fun_Por_TreeCycle();

COMMENT ON FUNCTION dbo.Fun_Por_TreeCycle IS
    'Refuses a product tree node that repeats a product or method above it. Trigger of Tbl_Por_NewProductTree.';
COMMENT ON TRIGGER Trg_Por_TreeCycle_Insert ON dbo.Tbl_Por_NewProductTree IS
    'Refuses new nodes that repeat an item above them.';
COMMENT ON TRIGGER Trg_Por_TreeCycle_Update ON dbo.Tbl_Por_NewProductTree IS
    'Refuses changed nodes that repeat an item above them.';
