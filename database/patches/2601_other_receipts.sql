-- Other receipts and commitments (250): the commitment is an amount, kept exact like every amount; the
-- window's rights (new, edit, delete) and the save's rights of the kind.
ALTER TABLE Tbl_Exr_HeadDocument ALTER COLUMN Guarantee TYPE numeric(19,4);
SELECT Main.SP_AddRights('[[11035, 11033, "ايجاد", 5], [11036, 11033, "ويرايش", 4], [11037, 11033, "حذف", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (250, 11035, 11036, 11037)
ON CONFLICT (IndexDocument) DO NOTHING;
