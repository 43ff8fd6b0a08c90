-- The items of the personnel forms are written only by dbo.SP_Fee_SaveFormItem and
-- dbo.SP_Fee_DeleteFormItem (rights 766 to 768), the formula of a computed one by
-- dbo.SP_Fee_SaveFormItemFormula. The codings get their range bounds; a code is unique in its type. The
-- personnel records import (dbo.SP_Fee_ImportFormRecords) has a right of its own (769).
SELECT Main.SP_AddRights('[[765, 759, "آيتمهاي فرآيند کدينگي", null], [766, 765, "اضافه", 5],
                           [767, 765, "ويرايش", 4], [768, 765, "حذف", 4],
                           [769, 663, "ورود سوابق پرسنلی از اکسل", null]]'::jsonb);

ALTER TABLE Main.Tbl_Codings
    ADD COLUMN IF NOT EXISTS cField1 varchar(20),
    ADD COLUMN IF NOT EXISTS cField2 varchar(20);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Codings_Code ON Main.Tbl_Codings (Company, cType, cCode);

CREATE SEQUENCE IF NOT EXISTS Main.Seq_Codings;
SELECT setval('Main.Seq_Codings', greatest(1, (SELECT max(ID) + 1 FROM Main.Tbl_Codings)), false);
CREATE SEQUENCE IF NOT EXISTS Main.Seq_FormItems;
SELECT setval('Main.Seq_FormItems', greatest(1, (SELECT max(ID) + 1 FROM Main.Tbl_FormItems)), false);
REVOKE ALL ON SEQUENCE Main.Seq_Codings, Main.Seq_FormItems FROM PUBLIC;
