-- The record version of a product's trees: the components beneath its making methods' roots (every node
-- names the product of its tree), so that another user's change of the product's breakdown between the
-- product tree window's read and its update of a component refuses that update. A root's own data (title,
-- state, times) is the method's record (por.method) and moves no tree version, so the window's change of a
-- method's data and then its component, one edit, is one reading's; the family is made on the components
-- only, its parent the tree table named by the product.
ALTER TABLE dbo.Tbl_Por_NewProductTree
    ADD COLUMN TreeProduct integer GENERATED ALWAYS AS (CASE WHEN Parent <> 0 THEN RNProduct END) STORED;
COMMENT ON COLUMN dbo.Tbl_Por_NewProductTree.TreeProduct IS
    'The product of a component''s tree (null on a method''s root): the key of its por.tree record version.';
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('por.tree', 'dbo.tbl_por_newproducttree', 'company', '{rnproduct}');
SELECT Main.SP_VersionRecords('por.tree', 'dbo.Tbl_Por_NewProductTree', ARRAY['TreeProduct']);
