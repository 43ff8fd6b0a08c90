-- The purchase invoice (warehouse document kind 1169) is kept in the warehouse's document tables: header in
-- Tbl_Clr_HeadDocument, rows in Tbl_Clr_DetailDocument, the rows' invoice rates and amounts as their actual
-- price rows (Tbl_Clr_DetailPrice, kind 2), the rows being edited in Tbl_Clr_TempExportation. This patch adds
-- what the invoice's save and state rules read that no earlier module made, and the invoice's rights.

-- The invoice's rights (insert, edit, delete, pricing, account assignment), under the kind's view right,
-- granted to each company's first administrator. The warehouse's kind catalogue names the same numbers.
SELECT Main.SP_AddRights('[[2147, 2146, "اضافه", 5], [2148, 2146, "ويرايش", 4], [2149, 2146, "حذف", 4],
                           [2150, 2146, "قیمت گذاری", 4], [2151, 2146, "معین گذاری", 4]]'::jsonb);

-- A fixed asset made from an invoice row (the assets module owns the table and adds the rest, its row's
-- warehouse among them): the row it came from.
ALTER TABLE Tbl_Ass_HeadAsset
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RNInventory integer;
CREATE INDEX IF NOT EXISTS Tbl_Ass_HeadAsset_Inventory ON Tbl_Ass_HeadAsset (Company, RNInventory);

-- The production trees of items (Tbl_Por_NewProductTree, made by sales' patch 2100 until the production
-- module owns it): an item with a tree of its own (Parent 0) is made by a formula and is never repeated in
-- an invoice's rows.

